/*
 * Either answer destroys the question's node; a Deal pressed while it is already going does not
 * deal again.
 */
#include "levels/solitaire/DealConfirm.h"

#include "engine/scene/SceneObject.h"
#include "levels/solitaire/PokerMan.h"

void DealConfirm::OnClickDeal() {
    if (Object().IsMarkedForDestruction()) return;
    if (board != nullptr) board->ClickNewDeal();
    engine::Destroy(&Object());
}

void DealConfirm::OnClickKeep() {
    engine::Destroy(&Object());
}
