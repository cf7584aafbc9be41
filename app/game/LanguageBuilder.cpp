/*
 * Sizes a panel to the number of languages, stacks a pill button per choice from the top down, and
 * hands one shared close action to those buttons and the close button. That action runs the
 * ScreenTransition that BuildPanelScreen leaves on the screen's root.
 */
#include "app/game/LanguageBuilder.h"

#include <string>

#include "app/Language.h"
#include "app/game/PanelScreen.h"
#include "app/game/Style.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui/ScreenTransition.h"

namespace app::game {
namespace {

constexpr float kLanguageButtonPitch = 104.f;
constexpr engine::Vec2 kLanguageButtonSize{440.f, 96.f};  // 48 dp across on a 360 dp phone

}  // namespace

engine::SceneObject& BuildLanguageScreen(engine::SceneObject* parent) {
    const std::vector<LanguageChoice>& choices = LanguageChoices();
    const float rows = static_cast<float>(choices.size());
    // The 220 covers the title and margins. With three languages the panel is 532 high and the
    // centres are 362, 258 and 154; the last stays at 154 for any count.
    const engine::Vec2 size{600.f, 220.f + kLanguageButtonPitch * rows};
    Panel panel = BuildPanelScreen(parent, "LanguageScreen", "settings.language", size);
    auto* transition = panel.root->GetComponent<ScreenTransition>();
    const auto close = [transition] {
        if (transition != nullptr) transition->Close();
    };
    float y = size.y - 170.f;
    for (const LanguageChoice& choice : choices) {
        const bool current = choice.code == CurrentLanguage();
        // Named in itself, so that a player who cannot read the language in play finds their own.
        engine::Button& button = AddButton(
            *panel.card, "Btn_" + choice.code, choice.name,
            {current ? kGreen : kTrack, current ? Color::White() : kInk, Shape::Pill, 36.f, {}, 0.f});
        PlaceOn(button, {size.x * 0.5f, y}, kLanguageButtonSize);
        // Takes its own copy of the code, since the listener runs long after the loop's reference
        // is gone.
        button.onClick.AddListener([code = choice.code, close] {
            PickLanguage(code);
            close();
        });
        y -= kLanguageButtonPitch;
    }
    AddCloseButton(panel, close);
    return *panel.root;
}

}  // namespace app::game
