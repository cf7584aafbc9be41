/*
 * Checks which open screen gets a press of the back key. The fixture opens three screens, each
 * with a BackAction that logs its name when asked, and a press is one key event followed by one
 * frame. The log then shows who was asked and in what order, as screens are hidden, reshown,
 * destroyed or covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "ui/BackAction.h"

namespace {

constexpr float kDt = 1.f / 60;

// Three screens opened in order: Hall, Game, Popup; each records when it answers.
class BackActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Hall", "Game", "Popup"}) {
            engine::SceneObject& screen = engine::SceneObject::Create(name);
            screen.AddComponent<BackAction>().Answer = [this, name] {
                answers.push_back(name);
                // False only for the screen named in `passes`; the others use the press up.
                return std::string(name) != passes;
            };
            screens.push_back(&screen);
        }
        rt.Frame(kDt);
    }
    void PressBack() {
        rt.Input().PressKey(engine::Key::Back);
        rt.Frame(kDt);
    }

    engine::Runtime rt;
    std::vector<engine::SceneObject*> screens;
    std::vector<std::string> answers;
    std::string passes;  // the screen whose Answer passes the press on
};

TEST_F(BackActionTest, TheScreenOpenedLastAnswersOncePerPress) {
    rt.Frame(kDt);
    EXPECT_TRUE(answers.empty()) << "no press, no answer";
    PressBack();
    EXPECT_EQ(answers, (std::vector<std::string>{"Popup"}));
    screens[2]->SetActive(false);
    PressBack();
    EXPECT_EQ(answers, (std::vector<std::string>{"Popup", "Game"}));
    // Shown again, the hall is on top.
    screens[0]->SetActive(false);
    screens[0]->SetActive(true);
    PressBack();
    EXPECT_EQ(answers.back(), "Hall");
}

TEST_F(BackActionTest, AnAnswerOfFalsePassesThePressToTheScreenBeneath) {
    passes = "Popup";
    PressBack();
    EXPECT_EQ(answers, (std::vector<std::string>{"Popup", "Game"}));
}

TEST_F(BackActionTest, AScreenBeingDestroyedOrUnderAModalLayerDoesNotAnswer) {
    engine::Destroy(screens[2]);
    // Popup is passed over and Game, next beneath it, answers.
    PressBack();
    EXPECT_EQ(answers, (std::vector<std::string>{"Game"}));
    engine::SceneObject& advert = engine::SceneObject::Create("Advert");
    advert.AddComponent<engine::Canvas>().SetModal(true);
    PressBack();
    // The count stays at 1: the modal canvas, though it has no BackAction, keeps the second press
    // from Game.
    EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
