#include "ads/AdSettingsHolder.h"

#include "ads/ThirdPartAsset.h"

// Out of line: the asset's type is complete only here.
AdSettingsHolder::AdSettingsHolder() = default;
AdSettingsHolder::~AdSettingsHolder() = default;
