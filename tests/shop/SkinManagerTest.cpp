// The car-skin store: the persisted unlock list, the reward rule, the skin list's start-up, the skins
// file's faults, and the reward popup's no-thanks timing.
#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"
#include "shop/SkinAssets.h"
#include "shop/SkinManager.h"
#include "shop/SkinReward.h"
#include "ui/ScreenFixture.h"

namespace screens_test {
namespace {

namespace fs = std::filesystem;

class SkinManagerTest : public ScreenTest {
protected:
    SkinManager& Skins() { return GGame::Game::SkinManager(); }
    // Installs skins numbered 1 to 3. A test that wants saved state restored must write its prefs
    // before calling this, as the start-up test does.
    void ThreeSkins() {
        std::vector<CarSkinInfo> list(3);
        for (int i = 0; i < 3; ++i) list[static_cast<size_t>(i)].SkinId = i + 1;
        Skins().SetSkins(list);
    }
};

TEST_F(SkinManagerTest, UnlockingAppendsEveryTimeEvenAnUnknownNumber) {
    ThreeSkins();
    Skins().UnlockSkin(42);
    Skins().UnlockSkin(2);
    Skins().UnlockSkin(2);
    // Setting the list up already stored skin 1, the current one. The three unlocks are then
    // appended in call order with no check for duplicates or for a skin that exists.
    EXPECT_EQ(engine::Prefs::GetString("UnlockedSkin"), "1|42|2|2")
        << "skin 1, current, is owned from the start";
    EXPECT_TRUE(Skins().GetSkinInfo(2)->IsUnlock);
    // Number 42 is in the saved text, yet the lookup goes by the installed list and finds nothing.
    EXPECT_EQ(Skins().GetSkinInfo(42), nullptr);
    EXPECT_TRUE(Skins().HasVideoRewardSkin());
    // Skins 1 and 2 are owned, so 3 is the one candidate left and the random pick has a certain
    // result.
    EXPECT_EQ(Skins().GetRandVideoRewardSkin()->SkinId, 3);
    Skins().UnlockSkin(3);
    EXPECT_FALSE(Skins().HasVideoRewardSkin());
    // Level 6 is a due level in the rule test below, so this false comes from the empty pool and
    // not from the level.
    EXPECT_FALSE(Skins().IsRewardDue(6)) << "nothing left to offer";
}

TEST_F(SkinManagerTest, TheSavedListAndCurrentSkinComeBackAtStartUp) {
    engine::Prefs::SetString("UnlockedSkin", "3");
    engine::Prefs::SetInt("CurrentSkinId", 3);
    ThreeSkins();
    EXPECT_EQ(Skins().CurrentSkinId.Value(), 3);
    EXPECT_TRUE(Skins().GetCurrSkinInfo()->IsUnlock);
    // Skin 1 was owned elsewhere because it was current. Here the saved current skin is 3, so 1
    // stays locked.
    EXPECT_FALSE(Skins().GetSkinInfo(1)->IsUnlock);
    EXPECT_EQ(engine::Prefs::GetString("UnlockedSkin"), "3") << "an owned current skin is not added again";
}

TEST_F(SkinManagerTest, TheRewardIsDueOnTheRulesLevelsOncePerLevel) {
    ThreeSkins();
    // The due levels here are each one past a multiple of five: 6, 11 and 16, while 5, 7 and 10
    // are not.
    for (auto [level, due] :
         {std::pair{5, false}, {6, true}, {7, false}, {10, false}, {11, true}, {16, true}})
        EXPECT_EQ(Skins().IsRewardDue(level), due) << level;
    // The stored level blocks itself and the lower due level 6; the next one up, 16, is still
    // open.
    Profile().LastSkinRewardLevel.SetValue(11);
    EXPECT_FALSE(Skins().IsRewardDue(11)) << "a replayed level offers no second time";
    EXPECT_FALSE(Skins().IsRewardDue(6));
    EXPECT_TRUE(Skins().IsRewardDue(16));
}

TEST_F(SkinManagerTest, AFaultySkinsFileNamesTheEntryAndKeepsTheGoodOnes) {
    // The file's icon names are bare, and the sprite is registered under the CarSkinIcon/ folder.
    // Only "star" can be found, which makes "ghost" a fault.
    rt.Assets().RegisterSprite(engine::Sprite{"CarSkinIcon/star"});
    // The process id keeps test processes running at the same time from writing the same file.
    const fs::path path =
        fs::temp_directory_path() / ("pairlink-skins-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadSkins opens the file.
    std::ofstream(path) << R"({"RewardEvery": 3, "skins": [
        {"SkinId": 1, "Prefab": "star", "Icon": "star"},
        {"SkinId": 1, "Prefab": "again", "Icon": "star"},
        {"SkinId": 2, "Prefab": "ghost", "Icon": "ghost"}]})";
    engine::ScopedLogCapture log;
    EXPECT_FALSE(LoadSkins(path.string(), Skins()));
    fs::remove(path);
    EXPECT_EQ(Skins().SkinList.size(), 1u);
    EXPECT_EQ(Skins().RewardEvery, 3);
    EXPECT_TRUE(log.Contains("skins[1].SkinId")) << log.Text();
    EXPECT_TRUE(log.Contains("skins[2].Icon")) << log.Text();
}

class SkinRewardTest : public SkinManagerTest {
protected:
    // Call after Build, since it sets the popup's prefab on the built ui. Level 6 is used because
    // it is due with three skins and no earlier reward.
    SkinReward& Open() {
        ThreeSkins();
        ui->SkinRewardPrefab = [this](engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& root = engine::SceneObject::Create("SkinReward", parent);
            auto& reward = root.AddComponent<SkinReward>();
            reward.BtnNoThank = &engine::SceneObject::Create("NoThank", &root);
            reward.TouchMask = &engine::SceneObject::Create("Mask", &root);
            engine::SceneObject& get = engine::SceneObject::Create("Get", &root);
            reward.VideoButton = &get.AddComponent<VideoButton>();
            reward.VideoButton->Placement = AdPlacement::Shop;
            reward.VideoButton->Button = &get.AddComponent<engine::Button>();
            return root;
        };
        EXPECT_TRUE(SkinReward::OfferAfterLevel(6));
        Frames();
        return *SkinReward::Instance;
    }
};

TEST_F(SkinRewardTest, WithoutAReadyVideoNoThanksShowsAtOnce) {
    Build();
    Frames();
    SkinReward& reward = Open();
    EXPECT_TRUE(reward.BtnNoThank->ActiveSelf());
    EXPECT_EQ(Profile().LastSkinRewardLevel.Value(), 6);
    EXPECT_FALSE(SkinReward::OfferAfterLevel(6)) << "once per level";
}

TEST_F(SkinRewardTest, NoThanksLeavesThePopupAndPlayGoesOn) {
    Build();
    // The level must be in play first, so that the last check shows that closing the popup leaves
    // the Gaming state as it was.
    PlayLevel(6);
    SkinReward& reward = Open();
    reward.OnClickNoThank();
    Frames(2);
    EXPECT_EQ(SkinReward::Instance, nullptr);
    EXPECT_EQ(flow->GameState, GameState::Gaming);
}

}  // namespace
}  // namespace screens_test
