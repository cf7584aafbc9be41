#include "app/ads/HouseAdverts.h"

#include <cmath>

#include "app/game/PokerScene.h"
#include "app/game/Style.h"
#include "core/GamePlay.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#if PAIRLINK_HAS_PHYSICS
#include "app/game/YardScene.h"
#endif

namespace app {
namespace {

namespace med = sdk::admediation;
using game::Shape;

// Over the hall the mode opens as from the hall's own button. From a level or its result it takes the
// screen on its own, as opened at start-up: leaving it starts the game again where the profile stands.
bool OpenMode(const char* scene, bool (*overHall)(engine::SceneManager&)) {
    if (!engine::Runtime::HasCurrent()) return false;
    engine::SceneManager& scenes = engine::Runtime::Current().Scenes();
    const ::GamePlay* flow = ::GamePlay::Instance;
    if (flow == nullptr || flow->GameState == ::GameState::Hall) return overHall(scenes);
    engine::Log::Info(std::string("advert: ") + scene + " opens in place of the level");
    return scenes.LoadScene(scene) != nullptr;
}

// Opens a mode from an update, where the hall's own buttons open theirs, once the flow that waited on the
// advert has gone on from its close (it leaves its result, and the board it loads then takes a few
// frames): a scene swapped under a running routine would pull objects from beneath it.
class ModeOpener : public engine::Component {
public:
    const char* Scene = nullptr;
    bool (*OverHall)(engine::SceneManager&) = nullptr;

protected:
    void Update() override {
        const ::GamePlay* flow = ::GamePlay::Instance;
        if (flow != nullptr && flow->GameState == ::GameState::Result) {
            settled_ = 0;
            return;
        }
        if (++settled_ < kSettleFrames) return;
        if (Scene != nullptr) OpenMode(Scene, OverHall);
        Scene = nullptr;
        engine::Destroy(&Object());
    }

private:
    static constexpr int kSettleFrames = 30;
    int settled_ = 0;
};

bool OpenSoon(const char* scene, bool (*overHall)(engine::SceneManager&)) {
    if (!engine::Runtime::HasCurrent()) return false;
    engine::SceneObject& object = engine::SceneObject::Create("HouseAdvertOpens");
    engine::DontDestroyOnLoad(object);
    ModeOpener& opener = object.AddComponent<ModeOpener>();
    opener.Scene = scene;
    opener.OverHall = overHall;
    return true;
}

bool OpenCards() {
    return OpenSoon(game::kPokerSceneName, &game::OpenPokerScene);
}

#if PAIRLINK_HAS_PHYSICS
bool OpenGarage() {
    return OpenSoon(game::kYardSceneName, &game::OpenYardScene);
}
#endif

constexpr HouseMode kModes[] = {
    {"Cards", "ui_cards", "house.cards.title", "house.cards.tagline", &OpenCards},
#if PAIRLINK_HAS_PHYSICS
    {"Garage", "ui_garage", "house.garage.title", "house.garage.tagline", &OpenGarage},
#endif
};

engine::Text& Caption(engine::SceneObject& parent, const char* name, const std::string& key, float size,
                      engine::Color color, engine::Vec2 position, engine::Vec2 box, bool bold = false) {
    engine::Text& label = game::AddCaption(parent, name, key, size, color, bold);
    label.Transform().Place({0.5f, 0.5f}, position, box);
    return label;
}

}  // namespace

int HouseModeCount() {
    return static_cast<int>(std::size(kModes));
}

const HouseMode& HouseModeAt(int index) {
    const int count = HouseModeCount();
    return kModes[((index % count) + count) % count];
}

void HouseShowcase::Update() {
    const double now = engine::Time::RealTime();
    if (startedAt_ < 0.0) startedAt_ = now;
    const float t = static_cast<float>(now - startedAt_);
    if (Picture != nullptr) {
        // A gentle bob and sway, as a showcase clip would turn the mode's picture.
        Picture->Transform().anchoredPosition = {24.f * std::sin(t * 1.7f),
                                                 150.f + 18.f * std::sin(t * 3.1f)};
        const float scale = 1.f + 0.06f * std::sin(t * 2.3f);
        Picture->Transform().localScale = {scale, scale, 1.f};
    }
    if (Glow != nullptr) {
        const float glow = 1.f + 0.12f * std::sin(t * 4.f);
        Glow->Transform().localScale = {glow, glow, 1.f};
    }
}

void BuildHouseFullScreen(engine::SceneObject& root, const med::FullScreenAd& ad, const HouseMode& mode) {
    const bool rewarded = ad.kind == med::AdKind::RewardedVideo;
    engine::SceneObject* backdrop = root.Find("Advert");
    if (backdrop != nullptr) {
        game::AddGradient(*backdrop, "Sky", game::kSkyTop, game::kPeachBottom);
    }
    engine::Image& card =
        game::AddImage(root, "Card", game::ShapeSprite(Shape::Card), engine::Color::White());
    card.Transform().Place({0.5f, 0.5f}, {0.f, 40.f}, {620.f, 880.f});
    engine::Image& glow = game::AddImage(card.Object(), "Glow", game::ShapeSprite(Shape::Circle),
                                         rewarded ? game::kLeftHighlight : game::kRightHighlight);
    glow.Transform().Place({0.5f, 0.5f}, {0.f, 150.f}, {360.f, 360.f});
    engine::Image& picture = game::AddPicture(card.Object(), "Picture", mode.picture, 280.f);
    picture.Transform().anchorMin = picture.Transform().anchorMax = {0.5f, 0.5f};
    picture.Transform().anchoredPosition = {0.f, 150.f};
    Caption(card.Object(), "Title", mode.title, 52.f, game::kInk, {0.f, -100.f}, {580.f, 80.f}, true);
    Caption(card.Object(), "Tagline", mode.tagline, 30.f, game::kSoftInk, {0.f, -170.f}, {580.f, 60.f});
    engine::Image& play = game::AddImage(card.Object(), "Play", game::ShapeSprite(Shape::Pill), game::kGreen);
    play.Transform().Place({0.5f, 0.5f}, {0.f, -300.f}, {360.f, 100.f});
    Caption(play.Object(), "Label", "house.play_now", 44.f, engine::Color::White(), {0.f, 0.f},
            {360.f, 100.f}, true);
    engine::Image& tag = game::AddImage(root, "Tag", game::ShapeSprite(Shape::Pill), game::kDim);
    tag.Transform().Place({0.f, 1.f}, {80.f, -70.f}, {110.f, 50.f});
    Caption(tag.Object(), "Label", "house.ad", 28.f, engine::Color::White(), {0.f, 0.f}, {110.f, 50.f}, true);
    if (rewarded) {
        HouseShowcase& showcase = root.AddComponent<HouseShowcase>();
        showcase.Picture = &picture.Object();
        showcase.Glow = &glow.Object();
    }
}

void BuildHouseBanner(engine::SceneObject& strip, const HouseMode& mode, float height) {
    engine::Image& face = *strip.GetComponent<engine::Image>();
    face.color = engine::Color::White();
    face.raycastTarget = true;
    engine::Image& icon = game::AddPicture(strip, "Icon", mode.picture, height * 0.7f);
    icon.Transform().anchorMin = icon.Transform().anchorMax = {0.f, 0.5f};
    icon.Transform().anchoredPosition = {height * 0.6f, 0.f};
    engine::Text& title = game::AddCaption(strip, "Label", "house.banner", 26.f, game::kInk, true,
                                           {engine::KeyArg(mode.title), engine::KeyArg(mode.tagline)});
    title.Transform().Stretch(height * 1.2f, 0.f, 190.f, 0.f);
    title.alignment = engine::TextAlign::Left;
    engine::Image& play = game::AddImage(strip, "Play", game::ShapeSprite(Shape::Pill), game::kGreen);
    play.Transform().anchorMin = play.Transform().anchorMax = {1.f, 0.5f};
    play.Transform().anchoredPosition = {-95.f, 0.f};
    play.Transform().sizeDelta = {160.f, height * 0.7f};
    game::AddCaption(play.Object(), "Label", "house.play", 28.f, engine::Color::White(), true)
        .Transform()
        .Stretch();
    engine::Button& button = strip.AddComponent<engine::Button>();
    const HouseMode* offered = &mode;
    button.onClick.AddListener([offered] { offered->open(); });
}

}  // namespace app
