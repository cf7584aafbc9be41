#pragma once
// A result widget: the level numbers, a level-progress bar and the cleared / completed line.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ProgressUI : public engine::Component {
public:
    engine::Text* CurrLevelNum1 = nullptr;
    engine::Text* CurrLevelNum2 = nullptr;
    engine::Text* NextLevelNum1 = nullptr;
    engine::Text* NextLevelNum2 = nullptr;
    engine::Image* ProgressBar = nullptr;
    engine::Vec2 ProgressBarRange{0.f, 1.f};  // x: fill at progress 0, y: fill at progress 1
    engine::Text* CompletedText = nullptr;
    engine::Text* CleardText = nullptr;

    // The current level in both current captions, the next one in both next captions.
    void SetLevel(int lv);
    // Fills the bar for a progress clamped to 0..1, within ProgressBarRange.
    void SetProgresss(float p);
    // Shows the game flow's level and progress, with the cleared or completed line.
    void RefreshResultUI(bool succ);
};
