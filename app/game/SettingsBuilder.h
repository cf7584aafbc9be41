#pragma once
// The settings screen's template and the stand-alone sound and vibration buttons the other screens carry.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace app::game {

// "SettingScreen": the sound row and the vibration row (icon, caption, switch "SoundSwitch" /
// "VibratorSwitch" with an animator in "On" / "Off") and the close button "BtnClose".
engine::SceneObject& BuildSettingScreen(engine::SceneObject* parent);
// A round "BtnSound" / "BtnVibrate" at `centre` (in the parent's bottom-left units) with a SoundButton /
// VibratorButton on it.
engine::SceneObject& BuildSoundButton(engine::SceneObject& parent, engine::Vec2 centre, float size);
engine::SceneObject& BuildVibratorButton(engine::SceneObject& parent, engine::Vec2 centre, float size);

}  // namespace app::game
