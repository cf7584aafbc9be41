/*
 * Puts a level, the number after it and a progress bar into widgets, any of which may be missing.
 * RefreshResultUI reads level and progress from the game flow, hands them to the two setters and
 * then chooses one of two caption lines by the result. Without a game flow it logs a warning and
 * leaves the widgets as they were.
 */
#include "ui/ProgressUI.h"

#include <algorithm>
#include <string>

#include "core/GamePlay.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Saturating.h"

namespace {

void SetText(engine::Text* widget, const std::string& value) {
    if (widget != nullptr) widget->SetText(value);
}
void SetShown(engine::Text* widget, bool shown) {
    if (widget != nullptr) widget->Object().SetActive(shown);
}

}  // namespace

void ProgressUI::SetLevel(int lv) {
    const std::string current = std::to_string(lv);
    const std::string next = std::to_string(framework::SaturatingAdd(lv, 1));
    SetText(CurrLevelNum1, current);
    SetText(CurrLevelNum2, current);
    SetText(NextLevelNum1, next);
    SetText(NextLevelNum2, next);
}

void ProgressUI::SetProgresss(float p) {
    const float clamped = std::clamp(p, 0.f, 1.f);
    if (ProgressBar == nullptr) return;
    // Linear between the two ends: with a range of 0.2 to 0.8, progress 0.25 gives 0.2 + 0.25 *
    // 0.6 = 0.35.
    ProgressBar->SetFillAmount(ProgressBarRange.x + clamped * (ProgressBarRange.y - ProgressBarRange.x));
}

void ProgressUI::RefreshResultUI(bool succ) {
    if (GamePlay::Instance == nullptr) {
        engine::Log::Warning("ProgressUI: no game flow to show");
        return;
    }
    const int level = GamePlay::Instance->CurrentLevel;
    const float progress = GamePlay::Instance->Progress;
    SetLevel(level);
    SetProgresss(progress);
    // Both lines are set each time, so a refresh with the other result also hides the line shown
    // before.
    SetShown(CleardText, succ);
    SetShown(CompletedText, !succ);
    if (succ) {
        if (CleardText != nullptr) engine::SetTextKey(*CleardText, "succ.cleared", {std::to_string(level)});
    } else {
        // Truncated toward zero, so a level just short of the end never reads 100.
        if (CompletedText != nullptr)
            engine::SetTextKey(*CompletedText, "succ.completed",
                               {std::to_string(static_cast<int>(progress * 100.f))});
    }
}
