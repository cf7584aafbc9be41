#pragma once
// Tells the player once a run, over every screen, that progress cannot be saved (a full disk, a profile
// that is read-only): a strip shown for a few seconds of real time that takes no input, so whatever is
// under it goes on working.
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}  // namespace engine

class SaveFailureNotice : public engine::Component {
public:
    engine::SceneObject* Strip = nullptr;  // hidden until the notice is due
    float ShowSeconds = 4.f;

protected:
    void Update() override;

private:
    float shownFor_ = -1.f;  // seconds the strip has been up; negative while it is not
};
