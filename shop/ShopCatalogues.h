#pragma once
// Holds the two shop catalogues for the run and starts them (reads and rewrites their saved records)
// when it wakes, so that they are ready before any shop screen opens.
#include <memory>

#include "engine/scene/Component.h"
#include "shop/ShopData.h"

class ShopCatalogues : public engine::Component {
public:
    static inline ShopCatalogues* Instance = nullptr;

    std::unique_ptr<ShopCars> Cars = std::make_unique<ShopCars>();
    std::unique_ptr<ShopControls> Controls = std::make_unique<ShopControls>();

protected:
    void Awake() override;
    void OnDestroy() override;
};
