// The settings screen and the stand-alone sound and vibration buttons: the switches' poses, the sound
// toggle decided on the listener volume, and the buttons agreeing with the stored settings.
#include "ScreenFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Time.h"
#include "ui/SettingScreen.h"
#include "ui/SoundButton.h"

namespace screens_test {
namespace {

// Fixture that builds the settings screen in code, so a switch's pose can be read from its row's
// scale. The screen borrows the clips, the controller and the icons by pointer, so it must not be
// used after the fixture is gone.
class SettingScreenTest : public ScreenTest {
protected:
    SettingScreenTest() {
        // The two clips run in opposite directions: On scales from 1 to 2, Off from 2 to 1. A
        // finished switch therefore shows 2 for on and 1 for off, and a scale in between means
        // that the clip is still playing.
        onClip.Key("", engine::AnimProperty::Scale, 0.f, 1.f).Key("", engine::AnimProperty::Scale, 1.f, 2.f);
        offClip.Key("", engine::AnimProperty::Scale, 0.f, 2.f).Key("", engine::AnimProperty::Scale, 1.f, 1.f);
        switches.AddState("On", &onClip).AddState("Off", &offClip);
    }

    engine::Template SettingTemplate() {
        // The lambda captures this, so the template is valid for as long as the fixture lives. It
        // builds a fresh tree on each call, but all the trees share one controller.
        return [this](engine::SceneObject* parent) -> engine::SceneObject& {
            engine::SceneObject& root = engine::SceneObject::Create("SettingScreen", parent);
            auto& screen = root.AddComponent<SettingScreen>();
            // Each tuple carries the addresses of the screen's own pointer fields, so the loop
            // body can fill them in for both rows.
            for (auto [anim, image, name] :
                 {std::tuple{&screen.SoundAnim, &screen.SoundImage, "Sound"},
                  std::tuple{&screen.VibratorAnim, &screen.VibratorImage, "Vibrate"}}) {
                engine::SceneObject& row = engine::SceneObject::Create(name, &root);
                *anim = &row.AddComponent<engine::Animator>();
                (*anim)->SetController(&switches);
                *image = &row.AddComponent<engine::Image>();
            }
            screen.SoundOnSprite = &icons[0];
            screen.SoundOffSprite = &icons[1];
            screen.VibratorOnSprite = &icons[2];
            screen.VibratorOffSprite = &icons[3];
            return root;
        };
    }

    // Needs Build() first, because that supplies ui and top. Settings screens stack, so the one
    // just opened is the last child of top.
    SettingScreen& Open() {
        ui->SettingScreenPrefab = SettingTemplate();
        ui->ShowSettingScreen();
        return *top->Child(top->ChildCount() - 1)->GetComponent<SettingScreen>();
    }

    // The Button sits on the same object as the SoundButton, so a test can click through onClick
    // as a player would.
    SoundButton& AddSoundButton() {
        engine::SceneObject& object = engine::SceneObject::Create("BtnSound", canvas);
        object.AddComponent<engine::Button>();
        auto& button = object.AddComponent<SoundButton>();
        button.img = &object.AddComponent<engine::Image>();
        button.onSprite = &icons[0];
        button.offSprite = &icons[1];
        return button;
    }

    engine::AnimationClip onClip{"On", 1.f, false};
    engine::AnimationClip offClip{"Off", 1.f, false};
    engine::AnimatorController switches;
};

TEST_F(SettingScreenTest, OpensWithBothSwitchesAtTheirEndPoseForTheStoredSettings) {
    Build();
    Frames();
    // Stored before the screen opens, so that the opening pose has to come from the setting. Sound
    // keeps its default of on, which gives one switch of each kind.
    Profile().VibratorEnable.SetValue(false);
    SettingScreen& screen = Open();
    EXPECT_TRUE(screen.SoundAnim->IsInState("On"));
    // A normalized time of 1 is the end of the clip: the switch was placed there and did not play
    // its way to it.
    EXPECT_FLOAT_EQ(screen.SoundAnim->GetNormalizedTime(), 1.f) << "no animation on opening";
    EXPECT_FLOAT_EQ(screen.SoundAnim->Object().Transform().localScale.x, 2.f);
    EXPECT_TRUE(screen.VibratorAnim->IsInState("Off"));
    EXPECT_FLOAT_EQ(screen.VibratorAnim->Object().Transform().localScale.x, 1.f);
    EXPECT_EQ(screen.SoundImage->sprite, &icons[0]);
    EXPECT_EQ(screen.VibratorImage->sprite, &icons[3]);
}

TEST_F(SettingScreenTest, SoundOffIsStoredSilencesAnimatesAndIsReported) {
    Build();
    Frames();
    SettingScreen& screen = Open();
    screen.OnClickSoundButton();
    EXPECT_FALSE(Profile().SoundEnable.Value());
    // The fallback is 1, so reading 0 proves that the key was really written.
    EXPECT_EQ(engine::Prefs::GetInt("SoundEnable", 1), 0);
    EXPECT_EQ(engine::AudioListener::Volume(), 0.f);
    EXPECT_EQ(screen.SoundImage->sprite, &icons[1]);
    EXPECT_TRUE(screen.SoundAnim->IsInState("Off"));
    // The same measure as on opening, with the opposite result: the clip has been started but has
    // not reached its end.
    EXPECT_LT(screen.SoundAnim->GetNormalizedTime(), 1.f) << "a click animates the switch";
    EXPECT_EQ(CountEvents("design homepage:set:sound"), 1);

    screen.OnClickVibratorButton();
    EXPECT_FALSE(Profile().VibratorEnable.Value());
    EXPECT_EQ(CountEvents("design homepage:set:vibrate"), 1);
}

TEST_F(SettingScreenTest, AVolumeBetweenZeroAndOneLeavesTheSettingAndSnapsBack) {
    Build();
    Frames();
    SettingScreen& screen = Open();
    // A volume of 0.5 is neither silent nor full, so the toggle has no clear side to switch from.
    // The setting stays true and the volume is put back to the 1 that matches it.
    engine::AudioListener::SetVolume(0.5f);
    screen.ToggleSound();
    EXPECT_TRUE(Profile().SoundEnable.Value());
    EXPECT_EQ(engine::AudioListener::Volume(), 1.f);
}

TEST_F(SettingScreenTest, ClosingLeavesTimeScaleOneAndRemovesTheScreen) {
    Build();
    Frames();
    SettingScreen& screen = Open();
    // A changed scale is set first, otherwise the final check for 1 would pass even if closing did
    // nothing.
    engine::Time::SetTimeScale(0.5f);
    screen.OnClickClose();
    Frames();
    EXPECT_EQ(top->ChildCount(), 0u);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(SettingScreenTest, ASoundButtonElsewhereAgreesWithTheScreenWheneverEnabled) {
    Build();
    SoundButton& button = AddSoundButton();
    Frames();
    SettingScreen& screen = Open();
    screen.OnClickSoundButton();
    // The click happened on the screen, not on this button. Switching the object off and on gives
    // it a new enable, after which its icon must show the stored value.
    button.Object().SetActive(false);
    button.Object().SetActive(true);
    EXPECT_EQ(button.img->sprite, &icons[1]);

    button.Object().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(Profile().SoundEnable.Value());
    EXPECT_EQ(engine::AudioListener::Volume(), 1.f);
    EXPECT_EQ(button.img->sprite, &icons[0]);
    // The single event comes from the earlier click on the screen, so the count would be 2 if the
    // button reported as well.
    EXPECT_EQ(CountEvents("design homepage:set:sound"), 1) << "the button reports nothing";
}

}  // namespace
}  // namespace screens_test
