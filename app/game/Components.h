#pragma once
// The game screen's tip, which the game screen builder places.
#include "engine/scene/Component.h"

namespace engine {
class Text;
}  // namespace engine

namespace app::game {

// Keeps the game screen's tip in step with the kind of level in play (lines, drags, sorting).
class LevelTip : public engine::Component {
public:
    engine::Text* text = nullptr;

protected:
    void Update() override;

private:
    int shownKind_ = -1;
};

}  // namespace app::game
