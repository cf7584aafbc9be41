#pragma once
// One car skin: its number, its car (a template under "cars/") and its icon (a picture under
// "CarSkinIcon/"), and whether the player owns it.
#include <cstdint>
#include <string>

#include "engine/scene/SceneManager.h"

namespace engine {
struct Sprite;
}

struct CarSkinInfo {
    int32_t SkinId = 0;
    std::string Prefab;
    std::string Path;  // not read
    std::string Icon;
    bool Invaild = false;  // not read
    bool IsUnlock = false;

    // The picture at "CarSkinIcon/<Icon>", or null (logged by the store).
    const engine::Sprite* GetIconprite() const;
    // The template at "cars/<Prefab>", or null (logged by the store).
    const engine::Template* GetPrefab() const;
    void Init() {}
};
