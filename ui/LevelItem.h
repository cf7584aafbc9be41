#pragma once
// One button of the hall's level list: passed, current or locked, and a way into its level.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class LevelItem : public engine::Component {
public:
    engine::Color LevelTextColorUnlock = engine::Color::White();
    engine::Color LevelTextColorLock{0.5f, 0.5f, 0.5f, 1.f};
    engine::Text* LevelText = nullptr;
    engine::SceneObject* UnlockStatus = nullptr;  // passed
    engine::SceneObject* NewStatus = nullptr;     // current
    engine::SceneObject* LockStatus = nullptr;    // locked
    int m_level = 0;

    // Shows the button for level `lv` against the player's level.
    void Reset(int lv);
    // Asks the MainScreen among the ancestors to start this level.
    void OnClick();
};
