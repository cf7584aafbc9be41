/*
 * Fills the score texts from the game flow and the stored profile, then lets the flow's new-record
 * flag choose between the best score and the badge. With no game flow it only logs, and the
 * widgets keep what they last showed.
 */
#include "ui/ResultScoreUI.h"

#include <string>

#include "core/Game.h"
#include "core/GamePlay.h"
#include "core/User.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/ui/Text.h"

void ResultScoreUI::Refresh() {
    if (GamePlay::Instance == nullptr) {
        engine::Log::Warning("ResultScoreUI: no game flow to show");
        return;
    }
    if (ScoreText != nullptr) ScoreText->SetText(std::to_string(GamePlay::Instance->Score));
    if (BestScoreText != nullptr)
        engine::SetTextKey(*BestScoreText, "result.best",
                           {std::to_string(GGame::Game::User().BestScore.Value())});
    const bool newRecord = GamePlay::Instance->IsNewRecord;
    if (BestScoreText != nullptr) BestScoreText->Object().SetActive(!newRecord);
    if (NewRecord != nullptr) NewRecord->SetActive(newRecord);
}
