#pragma once
// A result widget: the level's score and the best score, or a new-record badge.
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class ResultScoreUI : public engine::Component {
public:
    engine::Text* ScoreText = nullptr;
    engine::SceneObject* NewRecord = nullptr;
    engine::Text* BestScoreText = nullptr;

    // Shows the game flow's score and either the best score or the new-record badge.
    void Refresh();
};
