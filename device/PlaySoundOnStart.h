#pragma once
// Plays a sound through the AudioManager at its object's first frame (a screen's opening sound).
#include <string>

#include "engine/scene/Component.h"

class PlaySoundOnStart : public engine::Component {
public:
    std::string clip;

protected:
    void Start() override;
};
