// The random player behind the soak gets past line boards and every kind of drag level, and answers the
// hall's quit question so that a run plays all its events.
#include "SessionFixture.h"

namespace acceptance {
namespace {

class MonkeySessionTest : public SessionTest {};

TEST_F(MonkeySessionTest, RandomPlayPassesLineBoardsAndEveryKindOfDragLevel) {
    // Line boards (11, 40), the turns of level 10, drag-match boards (5, 19; 14, 25) and the sorting of
    // level 20.
    for (const int level : {5, 10, 11, 14, 19, 20, 25, 40}) {
        SCOPED_TRACE("level " + std::to_string(level));
        fs::remove(PrefsPath());
        SetLevel(level);
        const RunResult run = RunScript("monkey 400 11\n", 1);
        ASSERT_EQ(run.status, 0) << run.output;
        auto prefs = engine::SqlitePrefs::Open(PrefsPath());
        ASSERT_NE(prefs, nullptr);
        EXPECT_GT(prefs->GetInt("LevelNum"), level);
    }
}

TEST_F(MonkeySessionTest, TheQuitQuestionIsAnsweredWithBackAndEveryEventIsPlayed) {
    std::ofstream(dir / "session.script") << "monkey 3000 7 record.script\n";
    const RunResult run =
        Run({"--headless", "--verbose", "--script", "session.script", "--prefs", PrefsPath(), "--seed", "7"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("monkey: 3000 events played"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("quit from the hall"), std::string::npos);
    // A back press in the hall asks; the next step is the back press that answers "stay".
    std::ifstream record(dir / "record.script");
    std::string line, previous;
    int answered = 0;
    while (std::getline(record, line)) {
        if (line.starts_with("wait")) continue;
        answered += line == "key Back" && previous == "key Back" ? 1 : 0;
        previous = line;
    }
    EXPECT_GT(answered, 0);
}

}  // namespace
}  // namespace acceptance
