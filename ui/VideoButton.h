#pragma once
// The button of every rewarded-video offer: it follows the readiness of its placement's video (polled
// twice a second of game time) with a shining, clickable look or a loading, disabled one. The owning
// screen binds its click.

#include "ads/AdTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

class VideoButton : public engine::Component {
public:
    static constexpr float kPollInterval = 0.5f;  // game seconds

    AdPlacement Placement = AdPlacement::Revive;
    engine::Button* Button = nullptr;
    engine::SceneObject* Shine = nullptr;    // shown while a video is ready
    engine::SceneObject* Loading = nullptr;  // shown while none is
    engine::Text* NumText = nullptr;
    bool m_enable = false;
    float m_lastCheckVideoTime = 0.f;

    // The state last polled.
    bool IsEnable() const { return m_enable; }
    // Reward label "+<num>".
    void SetNum(int num);
    // Enables or disables by the scheduler's readiness for Placement.
    void UpdateVideoButton(bool force);
    // The ready look; nothing when already enabled unless forced.
    void Enable(bool force);
    // The loading look; nothing when already disabled unless forced.
    void Disable(bool force);

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(bool enabled);
};
