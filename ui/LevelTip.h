#pragma once
// Keeps the game screen's tip in step with the kind of level in play (lines, drags, sorting), and speaks
// it the first time a kind of level starts (remembered in the profile) or when the speak button asks.
#include "engine/scene/Component.h"
#include "levels/LevelData.h"

namespace engine {
class Text;
}  // namespace engine

class LevelTip : public engine::Component {
public:
    engine::Text* text = nullptr;

    // The text catalogue key of a kind's tip.
    static const char* TipKey(LevelSate kind);
    // Speaks the tip shown now (the speak button).
    void OnClickSpeak();

protected:
    void Update() override;

private:
    int shownKind_ = -1;
};
