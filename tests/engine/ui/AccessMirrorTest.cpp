/*
 * Runs an AccessMirror over a small scene, with a recording sink in place of the real layer. After
 * each frame Update looks at the scene and tells the sink the reachable items and the focus.
 * Requests go the other way through FocusRequested and ActivateRequested, carrying an index and
 * the generation of the layout it belongs to. Their effect is checked after some more frames have
 * run. The last two tests need no mirror and check only how a button gets its spoken name.
 */
#include "engine/text/TextCatalogue.h"
#include "engine/ui/AccessMirror.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "UiFixture.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using test::MakeBox;
using test::MakeCanvas;

constexpr float kMirrorDt = 1.f / 60;

// What the layer was told, as text: "Play@100,1000|..." per layout, the focus index per focus.
struct RecordingSink : AccessSink {
    std::vector<std::string> layouts;
    std::vector<int> focuses;
    std::vector<AccessItem> items;
    void Layout(std::span<const AccessItem> shown, int) override {
        std::string line;
        for (const AccessItem& item : shown)
            line += item.name + (item.picture ? "*" : "") + "@" +
                    std::to_string(static_cast<int>(item.rect.x)) + "," +
                    std::to_string(static_cast<int>(item.rect.y)) + "|";
        layouts.push_back(line);
        items.assign(shown.begin(), shown.end());
    }
    void Focus(int index) override { focuses.push_back(index); }
};

// A captioned button, a button named by its object only and a board's picture; a popup that can cover
// the captioned one.
class AccessMirrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject::Create("EventSystem").AddComponent<EventSystem>();
        focus = &FocusSystem::Build();
        SceneObject& game = MakeCanvas("Game");
        SceneObject& play = MakeBox(game, "BtnPlay", {100, 1000, 200, 100});
        play.AddComponent<Button>().onClick.AddListener([this] { clicks += "play;"; });
        caption = &SceneObject::Create("Caption", &play).AddComponent<Text>();
        caption->text = "PLAY LEVEL 1";
        MakeBox(game, "BtnNoAds", {400, 1000, 200, 100}).AddComponent<Button>().onClick.AddListener([this] {
            clicks += "noads;";
        });
        MakeBox(game, "Cell", {300, 500, 100, 100}).AddComponent<Focusable>();
        popup = &MakeCanvas("Popup", 5);
        // The cover spans 50 to 350 across and 950 to 1150 in height. That takes in all of
        // BtnPlay, 100 to 300 by 1000 to 1100, and misses BtnNoAds, which starts at 400.
        MakeBox(*popup, "Cover", {50, 950, 300, 200});
        popup->SetActive(false);
        mirror.pictureName = [](const SceneObject&) { return std::string("dog"); };
        // Gives the mirror its first look, so each test starts with one layout recorded and a
        // generation to make requests against.
        Frames(1);
    }
    // Frames as the page runs them: the mirror looks after each, at the page's clock.
    void Frames(int count, bool changed = true, uint64_t salt = 0) {
        for (int i = 0; i < count; ++i) {
            rt.Frame(kMirrorDt);
            now += kMirrorDt;
            // The frame has to come first, so that the mirror sees the scene as that frame left
            // it. The salt stands for whatever else moves items on the page: a new value brings a
            // new layout even when the items are the same.
            mirror.Update(changed, now, salt);
        }
    }
    std::string FocusedName() const {
        return focus->Focused() != nullptr ? focus->Focused()->Name() : "none";
    }

    // Declared first, so it is built before the other members and destroyed after them. The three
    // pointers below own nothing; they refer to objects made in SetUp.
    Runtime rt;
    FocusSystem* focus = nullptr;
    SceneObject* popup = nullptr;
    Text* caption = nullptr;
    RecordingSink sink;
    // Built from the sink, which must therefore be declared above it.
    AccessMirror mirror{sink};
    double now = 0.0;
    std::string clicks;
};

TEST_F(AccessMirrorTest, TheLayerIsToldTheReachableItemsWithTheirNamesOnlyWhenTheScreenChanges) {
    ASSERT_EQ(sink.layouts.size(), 1u);
    // The place in this list is the index used in requests and in Focus: 0 is BtnPlay, 1 is
    // BtnNoAds, 2 is the cell. The first is named by its caption, the second by its object, the
    // third by pictureName.
    EXPECT_EQ(sink.layouts[0], "PLAY LEVEL 1@100,1000|No ads@400,1000|dog*@300,500|");

    Frames(120);  // two seconds of frames that drew something, the same items all along
    Frames(60, false);
    EXPECT_EQ(sink.layouts.size(), 1u) << "an unchanged screen is not laid out again";

    struct Change {
        const char* what;
        std::function<void()> make;
        std::string layout;
    };
    const Change changes[] = {
        {"a caption changed", [this] { caption->text = "PLAY LEVEL 2"; },
         "PLAY LEVEL 2@100,1000|No ads@400,1000|dog*@300,500|"},
        {"a popup covers a button", [this] { popup->SetActive(true); }, "No ads@400,1000|dog*@300,500|"},
        {"the popup closed", [this] { popup->SetActive(false); },
         "PLAY LEVEL 2@100,1000|No ads@400,1000|dog*@300,500|"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const size_t before = sink.layouts.size();
        change.make();
        // The mirror looks only every so often by the clock it is given. Twelve frames move that
        // clock by 0.2 seconds, enough for a look to fall among them.
        Frames(12);
        ASSERT_EQ(sink.layouts.size(), before + 1);
        EXPECT_EQ(sink.layouts.back(), change.layout);
    }
    // The letterbox moved: the same items, placed again.
    const size_t before = sink.layouts.size();
    Frames(12, true, 7);
    EXPECT_EQ(sink.layouts.size(), before + 1);
}

TEST_F(AccessMirrorTest, LookingAtAnUnchangedScreenAllocatesNothing) {
    Frames(12);  // past the first look
    size_t allocations = 0;
    for (int i = 0; i < 30; ++i) {
        rt.Frame(kMirrorDt);
        now += AccessMirror::kCheckSeconds;  // every call looks at the screen
        // Counting covers Update alone, since the frame before it may allocate for reasons of its
        // own.
        alloc_counter::Start();
        mirror.Update(true, now);
        allocations += alloc_counter::Stop();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(sink.layouts.size(), 1u);
}

TEST_F(AccessMirrorTest, OneFocusTheLayersFocusMovesTheGameAndTheGamesKeysMoveTheLayer) {
    const int generation = mirror.Generation();
    mirror.FocusRequested(generation, 1);
    Frames(2);
    EXPECT_EQ(FocusedName(), "BtnNoAds");
    EXPECT_TRUE(focus->RingShown()) << "the game's ring shows where the page's focus is";
    EXPECT_TRUE(sink.focuses.empty()) << "the layer is not told back what it did itself";

    // Tab in the game: the next button in reading order (wrapping to the first), and the layer follows.
    rt.Input().PressKey(Key::Tab);
    Frames(2);
    EXPECT_EQ(FocusedName(), "BtnPlay");
    // Exactly one call in all: the focus the layer asked for was not reported, the one moved by
    // Tab was.
    EXPECT_EQ(sink.focuses, std::vector<int>{0});

    // A request against a layout that was replaced meanwhile, or past its end, does nothing.
    caption->text = "PLAY LEVEL 2";
    Frames(12);
    ASSERT_GT(mirror.Generation(), generation);
    // Index 1 exists in the new layout too, so only the old generation can make this request void.
    // The next one has the right generation but an index beyond the three items.
    mirror.FocusRequested(generation, 1);
    mirror.FocusRequested(mirror.Generation(), 9);
    Frames(2);
    EXPECT_EQ(FocusedName(), "BtnPlay");
    EXPECT_EQ(sink.focuses.back(), 0) << "the new layout's element gets the focus back";
}

TEST_F(AccessMirrorTest, ActivatingAnElementPressesItsButtonThroughThePointerPath) {
    mirror.ActivateRequested(mirror.Generation(), 1);
    Frames(4);
    EXPECT_EQ(clicks, "noads;");
    EXPECT_EQ(FocusedName(), "BtnNoAds");

    // Covered by a popup, the button cannot be pressed from the layer either.
    popup->SetActive(true);
    Frames(1);
    // Sent after a single frame, while index 0 still means BtnPlay. In a layout made with the
    // popup open, index 0 would be BtnNoAds, and pressing that would add a second "noads;".
    mirror.ActivateRequested(mirror.Generation(), 0);
    Frames(4);
    EXPECT_EQ(clicks, "noads;");
}

TEST(AccessMirrorNames, AButtonWithoutACaptionIsNamedByItsObjectInWords) {
    Runtime rt;
    // The leading "Btn" is dropped and the rest split at its capitals, with later words in lower
    // case: "BtnNoAds" gives "No ads". An underscore becomes a space and leaves the capital after
    // it alone. "Button" does not start with "Btn" and stays whole.
    const std::pair<const char*, const char*> cases[] = {{"BtnNoAds", "No ads"},
                                                         {"BtnSetting", "Setting"},
                                                         {"Button", "Button"},
                                                         {"BtnYard", "Yard"},
                                                         {"Close_Button", "Close Button"}};
    for (const auto& [object, name] : cases)
        EXPECT_EQ(AccessMirror::ButtonName(SceneObject::Create(object)), name) << object;
}

TEST(AccessMirrorNames, TheCatalogueNamesAButtonInTheLanguageInPlayBeforeItsCaptionOrObjectName) {
    Runtime rt;
    Texts().Set("button.setting", "Ajustes");
    // The key comes from the object's name: "BtnPrevCar" loses "Btn" and becomes "prev_car" under
    // "button.".
    Texts().Set("button.prev_car", "Coche anterior");
    SceneObject& prev = SceneObject::Create("BtnPrevCar");
    // A caption that would be no use read aloud; the catalogue entry must win over it.
    SceneObject::Create("Label", &prev).AddComponent<Text>().text = "<";
    EXPECT_EQ(AccessMirror::ButtonName(SceneObject::Create("BtnSetting")), "Ajustes");
    EXPECT_EQ(AccessMirror::ButtonName(prev), "Coche anterior");
    // No entry exists for this one, so the name falls back to the words of the object's name.
    EXPECT_EQ(AccessMirror::ButtonName(SceneObject::Create("BtnYard")), "Yard");
    // The catalogue is shared by the whole process. Left filled, it would turn the "Setting"
    // expected by the test above into "Ajustes" if that ran later.
    Texts().Clear();
}

}  // namespace
}  // namespace engine
