#pragma once
// Tweens bound to scene objects, advanced once per frame (step 6).
#include <cstddef>

namespace engine {

class SceneObject;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    // Step 6: advance by this frame's game-time delta (and real delta for tweens that ignore the scale).
    void Advance(float deltaTime, float unscaledDeltaTime);
    // Stops every tween of the object; with `complete` they jump to their end values and call back.
    void StopFor(const SceneObject& object, bool complete = false);
    size_t ActiveCount() const;
};

}  // namespace engine
