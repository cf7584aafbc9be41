#include "ui/LevelTip.h"

#include "core/GamePlay.h"
#include "engine/text/TextCatalogue.h"
#include "engine/ui/Text.h"

void LevelTip::Update() {
    if (text == nullptr || GamePlay::Instance == nullptr) return;
    const int kind = static_cast<int>(GamePlay::Instance->LevelSate);
    if (kind == shownKind_) return;
    shownKind_ = kind;
    switch (GamePlay::Instance->LevelSate) {
        case LevelSate::Line:
            text->SetText(engine::Tr("tip.line"));
            break;
        case LevelSate::Drag:
            text->SetText(engine::Tr("tip.drag"));
            break;
        case LevelSate::Drag1:
            text->SetText(engine::Tr("tip.sort"));
            break;
        case LevelSate::Drag2:
        case LevelSate::Drag3:
            text->SetText(engine::Tr("tip.match"));
            break;
    }
}
