#include "app/game/MainScene.h"

#include <array>
#include <vector>

#include "ads/AdSettingsHolder.h"
#include "ads/Ads.h"
#include "ads/ThirdPartAsset.h"
#include "analytics/Analysis.h"
#include "analytics/AttributionScript.h"
#include "analytics/GAWrapper.h"
#include "analytics/IOSScript.h"
#include "app/game/Board.h"
#include "app/game/CoinBuilders.h"
#include "app/game/DebugPanelBuilder.h"
#include "app/game/DragBuilders.h"
#include "app/game/Effects.h"
#include "app/game/GameScreenBuilder.h"
#include "app/game/Hall.h"
#include "app/game/NoticeBuilder.h"
#include "app/game/ScreenTemplates.h"
#include "app/game/SettingsBuilder.h"
#include "app/game/ShopBuilder.h"
#include "app/game/SkinBuilders.h"
#include "app/game/Style.h"
#include "core/Game.h"
#include "core/GameFlowBuilder.h"
#include "core/GamePlay.h"
#include "core/ServiceSettings.h"
#include "device/AudioManager.h"
#include "device/VibratorAndroid.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "levels/BaseImage.h"
#include "levels/Contral.h"
#include "levels/DragImage.h"
#include "levels/DragLevel3.h"
#include "levels/GameArea.h"
#include "levels/GameConfig.h"
#include "levels/LevelTable.h"
#include "levels/UIHint.h"
#include "shop/ShopAssets.h"
#include "shop/ShopCatalogues.h"
#include "shop/SkinAssets.h"
#include "shop/SkinManager.h"
#include "ui/DebugPanel.h"
#include "ui/FocusSettings.h"
#include "ui/GameScreen.h"
#include "ui/GradeMan.h"
#include "ui/GuideScreen.h"
#include "ui/MainScreen.h"
#include "ui/UIManager.h"

namespace app::game {
namespace {

using engine::SceneObject;

// The grade titles' icons, by grade index: Baby, NewBie, Thinker, Student, Master.
constexpr std::array<const char*, 5> kGradeIcons{"baby", "hatching_chick", "light_bulb", "book", "crown"};
// The clips the game asks for by name; listed so that the sound player finds them without a lookup.
constexpr std::array<const char*, 6> kClips{"Button_01",   "SFX_CupCollected", "coin_reward_open",
                                            "Cash_Appear", "Success",          "Fail"};

void BuildBackground(SceneObject& canvas) {
    SceneObject& background = AddGradient(canvas, "Background", kSkyTop, kPeachBottom, 32);
    // Wider than the screen: a camera shake slides the board sideways, and no edge may show.
    background.Transform().localScale = {1.15f, 1.05f, 1.f};
    // Big soft bubbles keep the plain gradient from looking flat.
    struct Bubble {
        engine::Vec2 centre;
        float size;
        float alpha;
    };
    constexpr std::array<Bubble, 4> kBubbles{
        Bubble{{40.f, 1010.f}, 300.f, 0.22f}, Bubble{{690.f, 820.f}, 240.f, 0.18f},
        Bubble{{620.f, 260.f}, 360.f, 0.2f}, Bubble{{90.f, 360.f}, 200.f, 0.16f}};
    for (size_t i = 0; i < kBubbles.size(); ++i) {
        engine::Image& bubble = AddImage(background, "Bubble" + std::to_string(i), ShapeSprite(Shape::Circle),
                                         Color::White().WithAlpha(kBubbles[i].alpha));
        bubble.Transform().Place({0.f, 0.f}, kBubbles[i].centre, {kBubbles[i].size, kBubbles[i].size});
    }
}

SceneObject& Layer(SceneObject& canvas, const char* name) {
    SceneObject& layer = SceneObject::Create(name, &canvas);
    layer.Transform().Stretch();
    return layer;
}

// After the catalogue: the attribution connection reports to it at its first frame.
void BuildMeasurementStartup(const GameFiles& files) {
    ServiceSettings& settings = ServiceSettings::Current();
    if (!files.serviceSettings.empty()) settings.LoadFromFile(files.serviceSettings);
    SceneObject::Create("Analysis").AddComponent<Analysis>();
    SceneObject::Create("AttributionScript").AddComponent<AttributionScript>().m_apiKey =
        settings.attributionApiKey;
    SceneObject::Create("IOSScript").AddComponent<IOSScript>();
}

void BuildServices(const GameFiles& files) {
    SceneObject& adsObject = SceneObject::Create("Ads");
    auto& holder = adsObject.AddComponent<AdSettingsHolder>();
    holder.asset = ThirdPartAsset::Load(files.adSettings);
    adsObject.AddComponent<Ads>().ThirdPartAsset = holder.asset.get();

    SceneObject::Create("GAWrapper").AddComponent<GAWrapper>();
    BuildMeasurementStartup(files);

    auto& audio = SceneObject::Create("AudioManager").AddComponent<AudioManager>();
    engine::Resources& assets = engine::Runtime::Current().Assets();
    for (const char* name : kClips)
        if (const engine::AudioClip* clip = assets.LoadAudioClip(audio.clipResourcePath + "/" + name))
            audio.audioClips.push_back(clip);

    SceneObject::Create("VibratorAndroid").AddComponent<VibratorAndroid>();

    // Loaded here and started when the scene wakes, before any shop screen can open.
    auto& shop = SceneObject::Create("ShopCatalogues").AddComponent<ShopCatalogues>();
    if (!files.shopFolder.empty()) {
        LoadShopCars(files.shopFolder + "/ShopCars.json", *shop.Cars);
        LoadShopControls(files.shopFolder + "/ShopControls.json", *shop.Controls);
    }
    RegisterVehicleTemplates(*shop.Cars);
    SkinManager& skins = GGame::Game::SkinManager();
    if (!files.shopFolder.empty()) LoadSkins(files.shopFolder + "/Skins.json", skins);
    RegisterSkinCars(skins);
}

}  // namespace

void BuildMainScene(engine::Scene&, const GameFiles& files) {
    BuildBanner();
    SceneObject& cameraObject = SceneObject::Create("MainCamera");
    cameraObject.SetTag(engine::Camera::kMainTag);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = kSkyTop;
    SceneObject& eventObject = SceneObject::Create("EventSystem");
    auto& events = eventObject.AddComponent<engine::EventSystem>();
    // One-switch play and the ring always shown are the player's own settings, kept in the profile.
    engine::FocusSystem& focus = engine::FocusSystem::Build();
    FocusSettings::Attach(focus);
    // A key picks a drag board's picture without pressing it: the pick says its name, as a press does.
    focus.onPicked.AddListener([](SceneObject& picked) {
        if (const auto* cell = picked.GetComponent<BaseImage>()) cell->SayName();
        if (const auto* answer = picked.GetComponent<DragImage>()) answer->SayName();
    });

    // Before the boards: its every-frame hook then moves a line end before the line copies it.
    auto& contral = SceneObject::Create("Contral").AddComponent<Contral>();
    contral.eventSystem = &events;

    SceneObject& canvas = SceneObject::Create("Canvas");
    // Seen through the camera, so that the camera's shake moves the board.
    auto& canvasView = canvas.AddComponent<engine::Canvas>();
    canvasView.worldCamera = &camera;
    canvasView.planeDistance = kCanvasDepth;
    auto& raycaster = canvas.AddComponent<engine::GraphicRaycaster>();
    auto& screens = canvas.AddComponent<UIManager>();
    auto& hall = canvas.AddComponent<HallPresenter>();

    BuildBackground(canvas);
    GameArea& three = BuildBoard(canvas, "GameAr0", kThreePairs);
    GameArea& four = BuildBoard(canvas, "GameAr1", kFourPairs);
    DragLevel3& dragBoard0 = BuildDragBoard(canvas, 0);
    DragLevel3& dragBoard1 = BuildDragBoard(canvas, 1);
    SceneObject& levelParent = Layer(canvas, "LevelPar");
    screens.GameScreen = &BuildGameScreen(canvas);
    // The coin counter sits on the tip row, right of the tip.
    screens.CoinUi = &BuildCoinUI(screens.GameScreen->Object(), {0.f, 0.f}, kGameCoinCounterAt);
    UIHint& hint = BuildHint(canvas, *screens.GameScreen);
    AimDragGuides(*screens.GameScreen);

    std::vector<Level_Config> levels;
    LevelTable::Load(files.levelTable, levels);  // faults are logged; faulty entries load empty
    screens.MainScreen = &BuildHall(canvas, static_cast<int>(levels.size()), hall);
    hall.boards = {&three.Object(), &four.Object(), &dragBoard0.Object(), &dragBoard1.Object()};
    hall.levelParent = &levelParent;

    SceneObject& guide = Layer(canvas, "GuideScreen");
    screens.GuideScreen = &guide.AddComponent<GuideScreen>();
    guide.SetActive(false);
    screens.Popup = &Layer(canvas, "Popup");
    screens.Top = &Layer(canvas, "Top");
    // The testers' panel, over every screen of the game; F1 opens it.
    auto& debugKey = canvas.AddComponent<DebugPanelKey>();
    debugKey.Prefab = BuildDebugPanel;
    debugKey.Root = &Layer(canvas, "Debug");
    // Over everything, the debug panel too: the one notice that progress cannot be saved.
    BuildSaveFailureNotice(canvas);
    screens.SuccScreenPrefab = BuildSuccessScreen;
    screens.FailureScreenPrefab = BuildFailScreen;
    screens.PausedScreenPrefab = BuildPausedScreen;
    screens.QuitConfirmPrefab = BuildQuitConfirm;
    screens.SkinRewardPrefab = BuildSkinReward;
    screens.SkinPickerPrefab = BuildSkinPicker;
    screens.SettingScreenPrefab = BuildSettingScreen;
    screens.ShopScreenPrefab = BuildShopScreen;

    contral.m_CanvasUI = &raycaster;
    CameraShake& shake = BuildCameraShake(cameraObject);

    GameFlowParts flow;
    flow.levels = std::move(levels);
    flow.lineBoards = {&three, &four};
    flow.dragBoards = {&dragBoard0, &dragBoard1};
    flow.dragLevel = DragLevelTemplate();
    flow.dragLevel2 = DragLevel2Template();
    flow.hint = &hint;
    flow.levelParent = &levelParent;
    flow.contral = &contral;
    flow.cameraShake = &shake;
    for (const char* icon : kGradeIcons) flow.gradeIcons.push_back(Picture(icon));
    BuildGameFlow(std::move(flow));

    BuildServices(files);
}

}  // namespace app::game
