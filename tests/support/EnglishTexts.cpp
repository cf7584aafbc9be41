// Game tests read the English catalogue, as a session pinned to --language en does, so that what a screen
// shows is the text a player reads and not its key.
#include <gtest/gtest.h>

#include "engine/text/TextCatalogue.h"
#include "support/TestDirs.h"

namespace {

class EnglishTexts : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(engine::Texts().Load((pairlink::testing::SourceDir() / "assets/text/en.json").string()));
    }
};

// An object file of its own (not a library member), so the linker keeps it and this runs before main.
const ::testing::Environment* const kEnglishTexts = ::testing::AddGlobalTestEnvironment(new EnglishTexts);

}  // namespace
