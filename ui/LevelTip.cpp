#include "ui/LevelTip.h"

#include "core/Game.h"
#include "core/GamePlay.h"
#include "core/User.h"
#include "device/AudioManager.h"
#include "engine/text/BoundTexts.h"
#include "engine/ui/Text.h"

const char* LevelTip::TipKey(LevelSate kind) {
    switch (kind) {
        case LevelSate::Line:
            return "tip.line";
        case LevelSate::Drag:
            return "tip.drag";
        case LevelSate::Drag1:
            return "tip.sort";
        case LevelSate::Drag2:
        case LevelSate::Drag3:
            return "tip.match";
    }
    return "tip.line";
}

void LevelTip::Update() {
    if (text == nullptr || GamePlay::Instance == nullptr) return;
    const LevelSate kind = GamePlay::Instance->LevelSate;
    if (static_cast<int>(kind) == shownKind_) return;
    shownKind_ = static_cast<int>(kind);
    engine::SetTextKey(*text, TipKey(kind));
    // Once per kind of level over the player's whole play, not at every start; a tip that could not be
    // spoken (Voice or sound off) is spoken when a later start can.
    User& user = GGame::Game::User();
    const int bit = 1 << shownKind_;
    if ((user.TipsSpoken.Value() & bit) != 0 || AudioManager::Instance == nullptr) return;
    if (AudioManager::Instance->PlayVoice(TipKey(kind)))
        user.TipsSpoken.SetValue(user.TipsSpoken.Value() | bit);
}

void LevelTip::OnClickSpeak() {
    if (AudioManager::Instance == nullptr || GamePlay::Instance == nullptr) return;
    AudioManager::Instance->PlayVoice(TipKey(GamePlay::Instance->LevelSate));
}
