#pragma once
// Keeps the game screen's tip in step with the kind of level in play (lines, drags, sorting).
#include "engine/scene/Component.h"

namespace engine {
class Text;
}  // namespace engine

class LevelTip : public engine::Component {
public:
    engine::Text* text = nullptr;

protected:
    void Update() override;

private:
    int shownKind_ = -1;
};
