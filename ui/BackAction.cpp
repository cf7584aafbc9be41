/*
 * Holds the enabled BackActions in one shared list and routes the back key through it. Whichever
 * component's Update sees the key first marks it used and then walks the list for all of them, so
 * the update order does not matter.
 */
#include "ui/BackAction.h"

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace {

// Enabled BackActions, in the order they were enabled.
std::vector<BackAction*>& EnabledActions() {
    static std::vector<BackAction*> actions;
    return actions;
}

bool Usable(const BackAction* action) {
    // Calling an empty std::function throws, so a component without an Answer is passed over.
    return action->IsActiveAndEnabled() && !action->Object().IsMarkedForDestruction() && action->Answer;
}

}  // namespace

BackAction* BackAction::Topmost() {
    const std::vector<BackAction*>& actions = EnabledActions();
    for (size_t i = actions.size(); i-- > 0;)
        if (Usable(actions[i])) return actions[i];
    return nullptr;
}

void BackAction::OnEnable() {
    // Erasing first keeps one entry per component and moves it to the end.
    std::erase(EnabledActions(), this);
    EnabledActions().push_back(this);
}

void BackAction::OnDisable() {
    std::erase(EnabledActions(), this);
}

void BackAction::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Back)) return;
    engine::Input::UseKey(engine::Key::Back);
    // By index: an Answer may open or close screens, which changes the list.
    std::vector<BackAction*>& actions = EnabledActions();
    for (size_t i = actions.size(); i-- > 0;) {
        // With three entries, if the last Answer closes two screens and returns false, index 1 no
        // longer exists and index 0 is tried next.
        if (i >= actions.size()) continue;
        BackAction* action = actions[i];
        if (Usable(action) && action->Answer()) return;
    }
}
