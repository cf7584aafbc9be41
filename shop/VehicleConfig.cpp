/*
 * Picks the player's car template from the list, pulling a CarSkin outside it to the nearest end.
 */
#include "shop/VehicleConfig.h"

#include <algorithm>

#include "core/Game.h"
#include "core/User.h"

const engine::Template* VehicleConfig::GetCurrentCarPrefab() const {
    if (playerCars.empty()) return nullptr;
    const int last = static_cast<int>(playerCars.size()) - 1;
    return &playerCars[static_cast<size_t>(std::clamp(GGame::Game::User().CarSkin.Value(), 0, last))];
}
