// The player is told once a run, over every screen, that progress cannot be saved: the strip comes up
// after the first write that failed, goes after a few seconds of real time, never takes a tap, and a
// later failure does not bring it back.
#include <gtest/gtest.h>

#include <memory>

#include "app/game/NoticeBuilder.h"
#include "app/game/ScreenTemplates.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kDelta = 1.f / 60.f;

// A store whose writes fail while `refuse` is set, as one on a full disk does.
class RefusingPrefs final : public engine::PrefsStore {
public:
    bool refuse = false;
    void SetInt(std::string_view key, int value) override {
        if (Refused()) return;
        kept_.SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        if (Refused()) return;
        kept_.SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        if (Refused()) return;
        kept_.SetString(key, value);
    }
    int GetInt(std::string_view key, int fallback) const override { return kept_.GetInt(key, fallback); }
    float GetFloat(std::string_view key, float fallback) const override {
        return kept_.GetFloat(key, fallback);
    }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return kept_.GetString(key, fallback);
    }
    bool HasKey(std::string_view key) const override { return kept_.HasKey(key); }
    void DeleteKey(std::string_view key) override { kept_.DeleteKey(key); }
    void DeleteAll() override { kept_.DeleteAll(); }
    std::vector<engine::PrefsEntry> Entries() const override { return kept_.Entries(); }

private:
    bool Refused() {
        if (refuse) ReportSaveFailure();
        return refuse;
    }
    engine::MemoryPrefs kept_;
};

TEST(SaveFailureNotice, ComesUpOnceAfterTheFirstFailedWriteAndGoesAfterAFewSecondsEvenWhilePaused) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    auto owned = std::make_unique<RefusingPrefs>();
    RefusingPrefs& prefs = *owned;
    runtime.SetPrefs(std::move(owned));
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    app::game::BuildSaveFailureNotice(canvas);
    engine::SceneObject* strip = canvas.Find("SaveNotice/Strip");
    ASSERT_NE(strip, nullptr);
    auto* caption = strip->Find("Text")->GetComponent<engine::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetText(), "Progress cannot be saved");
    EXPECT_FALSE(strip->GetComponent<engine::Image>()->raycastTarget);
    EXPECT_FALSE(caption->raycastTarget);

    prefs.SetInt("Coins", 10);
    for (int i = 0; i < 30; ++i) runtime.Frame(kDelta);
    EXPECT_FALSE(strip->ActiveSelf()) << "shown while every write succeeded";

    prefs.refuse = true;
    prefs.SetInt("Coins", 20);
    runtime.Frame(kDelta);
    EXPECT_TRUE(strip->ActiveSelf());
    engine::Time::SetTimeScale(0.f);  // a pause must not keep it up
    for (int i = 0; i < 60 * 3; ++i) runtime.Frame(kDelta);
    EXPECT_TRUE(strip->ActiveSelf()) << "gone before the player could read it";
    for (int i = 0; i < 60 * 2; ++i) runtime.Frame(kDelta);
    EXPECT_FALSE(strip->ActiveSelf());
    engine::Time::SetTimeScale(1.f);

    prefs.SetInt("Coins", 30);
    for (int i = 0; i < 30; ++i) runtime.Frame(kDelta);
    EXPECT_FALSE(strip->ActiveSelf()) << "told twice in one run";
    engine::Log::SetConsole(true);
}

// The hall's quit question promises saved progress only while the store has kept every write.
TEST(SaveFailureNotice, TheQuitQuestionSaysProgressIsSavedOnlyWhileEveryWriteWasKept) {
    engine::Log::SetConsole(false);
    struct Case {
        const char* what;
        bool refuse;
        const char* message;
    };
    for (const Case& c : {Case{"every write kept", false, "Your progress is saved."},
                          Case{"a write refused", true, "Progress cannot be saved."}}) {
        engine::Runtime runtime;
        auto owned = std::make_unique<RefusingPrefs>();
        owned->refuse = c.refuse;
        owned->SetInt("LevelNum", 2);
        runtime.SetPrefs(std::move(owned));
        engine::SceneObject& question = app::game::BuildQuitConfirm(nullptr);
        auto* message = question.Find("Card/Message")->GetComponent<engine::Text>();
        ASSERT_NE(message, nullptr) << c.what;
        EXPECT_EQ(message->GetText(), c.message) << c.what;
    }
    engine::Log::SetConsole(true);
}

}  // namespace
