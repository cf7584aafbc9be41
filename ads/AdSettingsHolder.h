#pragma once
// Owns the ad settings asset for as long as the ad scheduler on the same object lives.
#include <memory>

#include "engine/scene/Component.h"

class ThirdPartAsset;

class AdSettingsHolder : public engine::Component {
public:
    AdSettingsHolder();
    ~AdSettingsHolder() override;
    std::unique_ptr<ThirdPartAsset> asset;
};
