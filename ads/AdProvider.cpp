/*
 * Supplies the default behaviour of units and providers: Show does nothing, and GetUnits yields an
 * empty span until IsInited is set or when the placement has no entry.
 */
#include "ads/AdProvider.h"

#include <utility>

#include "ads/AdTask.h"

void AdUnit::Init(std::string unitId, ::AdProvider* provider) {
    UnitId = std::move(unitId);
    AdProvider = provider;
}

void AdUnit::Show(AdTask* /*task*/) {}

std::string AdUnit::Description() const {
    return "AdUnit(" + UnitId + ")";
}

std::span<const std::unique_ptr<AdUnit>> AdProvider::GetUnits(AdPlacement placement) const {
    if (!IsInited) return {};
    auto it = Units.find(placement);
    if (it == Units.end()) return {};
    return it->second;
}
