// No caption of the game screen runs under another widget, on any kind of level: each caption's rectangle
// (a text wraps within its rectangle) against every widget of the game screen and every piece of the
// board in play, from a dump of the built game.
#include "SessionFixture.h"

namespace acceptance {
namespace {

constexpr const char* kScreen = "/Canvas/GameScreen/";

struct LevelKindCase {
    int level;
    const char* kind;
    const char* name;
};

void PrintTo(const LevelKindCase& c, std::ostream* out) {
    *out << c.name;
}

struct Box {
    float left, bottom, right, top;
};

Box BoxOf(const json& object) {
    const json& r = object["rect"];
    const float x = r["x"], y = r["y"], w = r["w"], h = r["h"];
    return {x, y, x + w, y + h};
}

// Sharing an edge is not overlapping.
bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

bool Shown(const json& object) {
    return object["active"].get<bool>() && (object.contains("picture") || object.contains("text"));
}

// The game screen's widget an object belongs to (its child of the game screen), or "" outside it.
std::string WidgetOf(const std::string& path) {
    if (path.rfind(kScreen, 0) != 0) return "";
    const std::string rest = path.substr(std::string(kScreen).size());
    return rest.substr(0, rest.find('/'));
}

bool OnTheBoard(const std::string& path) {
    for (const char* board : {"/Canvas/GameAr", "/Canvas/Gamelev", "/Canvas/LevelPar/"})
        if (path.rfind(board, 0) == 0) return true;
    return false;
}

class CaptionLayoutSessionTest : public SessionTest, public ::testing::WithParamInterface<LevelKindCase> {};

TEST_P(CaptionLayoutSessionTest, NoCaptionRunsUnderAnotherWidget) {
    const LevelKindCase& c = GetParam();
    SetLevel(c.level);
    RunResult run = RunScript("wait 1s\ndump tree.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json tree = Dump("tree.json");
    ASSERT_EQ(tree["game"]["kind"], c.kind);

    int captions = 0;
    for (const json& caption : tree["objects"]) {
        const std::string path = caption["path"];
        if (WidgetOf(path).empty() || !caption["active"].get<bool>() || !caption.contains("text") ||
            caption["text"].get<std::string>().empty())
            continue;
        ++captions;
        const Box box = BoxOf(caption);
        for (const json& other : tree["objects"]) {
            const std::string otherPath = other["path"];
            const std::string widget = WidgetOf(otherPath);
            // The guide fingers point across everything on purpose.
            const bool neighbour = widget.empty()
                                       ? OnTheBoard(otherPath)
                                       : widget != WidgetOf(path) && widget.rfind("Guidefin", 0) != 0;
            if (!neighbour || !Shown(other)) continue;
            EXPECT_FALSE(Overlap(box, BoxOf(other)))
                << path << " \"" << caption["text"].get<std::string>() << "\" runs under " << otherPath;
        }
    }
    EXPECT_GE(captions, 3) << "the level caption, the tip and the coin count at least";
}

INSTANTIATE_TEST_SUITE_P(Kinds, CaptionLayoutSessionTest,
                         ::testing::Values(LevelKindCase{1, "Line", "ThreePairLines"},
                                           LevelKindCase{11, "Line", "FourPairLines"},
                                           LevelKindCase{5, "Drag2", "DragOntoPartner"},
                                           LevelKindCase{14, "Drag3", "DragOntoPartnerBoard2"},
                                           LevelKindCase{10, "Drag", "DragTheOneThatBelongs"},
                                           LevelKindCase{20, "Drag1", "SortIntoBoxes"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace acceptance
