/*
 * Starts both catalogues, but only on the object that wins the single-instance claim.
 */
#include "shop/ShopCatalogues.h"

#include "engine/scene/SingleInstance.h"

void ShopCatalogues::Awake() {
    if (!engine::ClaimSingleInstance(Instance, *this)) return;
    Cars->Init();
    Controls->Init();
}

void ShopCatalogues::OnDestroy() {
    engine::ReleaseSingleInstance(Instance, *this);
}
