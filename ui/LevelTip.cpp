/*
 * Polls the game flow each frame and rewrites the tip only when the kind of level differs from the
 * last one handled.
 */
#include "ui/LevelTip.h"

#include "core/GamePlay.h"
#include "engine/ui/Text.h"

void LevelTip::Update() {
    // Returning before shownKind_ is updated means a kind met while either pointer is null is
    // still written later.
    if (text == nullptr || GamePlay::Instance == nullptr) return;
    const int kind = static_cast<int>(GamePlay::Instance->LevelSate);
    if (kind == shownKind_) return;
    shownKind_ = kind;
    switch (GamePlay::Instance->LevelSate) {
        case LevelSate::Line:
            text->SetText("Join each picture to its partner");
            break;
        case LevelSate::Drag:
            text->SetText("Drag the picture that belongs with these");
            break;
        case LevelSate::Drag1:
            text->SetText("Sort each picture into its box");
            break;
        case LevelSate::Drag2:
        case LevelSate::Drag3:
            text->SetText("Drag each picture onto its partner");
            break;
    }
}
