/*
 * Paints a level button by comparing its level with the player's, and passes a click up to the
 * MainScreen among its ancestors.
 */
#include "ui/LevelItem.h"

#include <string>

#include "core/Game.h"
#include "core/User.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/MainScreen.h"

namespace {

void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

void LevelItem::Reset(int lv) {
    const int reached = GGame::Game::User().LevelNum();
    m_level = lv;
    if (LevelText != nullptr) {
        LevelText->SetText(std::to_string(lv));
        LevelText->SetColor(reached < lv ? LevelTextColorLock : LevelTextColorUnlock);
    }
    // All three go off first, so a button reused for another level shows one status. At player
    // level 7, level 5 is passed, 7 current and 9 locked.
    SetActive(UnlockStatus, false);
    SetActive(NewStatus, false);
    SetActive(LockStatus, false);
    if (lv < reached) {
        SetActive(UnlockStatus, true);
    } else if (lv == reached) {
        SetActive(NewStatus, true);
    } else {
        SetActive(LockStatus, true);
    }
}

void LevelItem::OnClick() {
    engine::SceneObject* parent = Object().Parent();
    MainScreen* screen = parent != nullptr ? parent->GetComponentInParent<MainScreen>() : nullptr;
    // Locked levels are forwarded too; the lock is not tested here.
    if (screen != nullptr) screen->OnClickLevel(m_level);
}
