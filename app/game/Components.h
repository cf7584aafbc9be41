#pragma once
// Small components the scene builders place: they drive what the game's own classes leave to the scene
// (the countdown's number and ring, the owner of the ad
// settings asset, a sound when a screen opens).
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine
class ThirdPartAsset;

namespace app::game {

// Shows the countdown animation's progress: the whole seconds left (5..1) and a ring that empties.
class CountdownDisplay : public engine::Component {
public:
    engine::Animator* animator = nullptr;
    engine::Text* number = nullptr;
    engine::Image* ring = nullptr;
    float seconds = 5.f;

protected:
    void Update() override;

private:
    int shown_ = -1;  // the number on screen; text changes only when it does
};

// Owns the ad settings asset for as long as the ad scheduler on the same object lives.
class AdSettingsHolder : public engine::Component {
public:
    AdSettingsHolder();
    ~AdSettingsHolder() override;
    std::unique_ptr<ThirdPartAsset> asset;
};

// Keeps the game screen's tip in step with the kind of level in play (lines, drags, sorting).
class LevelTip : public engine::Component {
public:
    engine::Text* text = nullptr;

protected:
    void Update() override;

private:
    int shownKind_ = -1;
};

// Plays a sound through the AudioManager at the object's first frame.
class PlaySoundOnStart : public engine::Component {
public:
    std::string clip;

protected:
    void Start() override;
};

}  // namespace app::game
