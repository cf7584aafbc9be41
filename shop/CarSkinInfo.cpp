/*
 * Builds the asset paths of a skin's picture and template from its record and loads them on
 * request.
 */
#include "shop/CarSkinInfo.h"

#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

const engine::Sprite* CarSkinInfo::GetIconprite() const {
    return engine::Runtime::Current().Assets().LoadSprite("CarSkinIcon/" + Icon);
}

const engine::Template* CarSkinInfo::GetPrefab() const {
    return engine::Runtime::Current().Assets().LoadTemplate("cars/" + Prefab);
}
