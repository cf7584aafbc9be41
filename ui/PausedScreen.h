#pragma once
// The pause overlay: game time stands still from its first frame until it is destroyed, by a tap on it
// or by whoever clears its root.
#include "engine/ui/PointerEvents.h"
#include "ui/UIScreen.h"

class PausedScreen : public UISingletonScreen<PausedScreen>, public engine::PointerClickHandler {
public:
    // A tap destroys the overlay.
    void OnPointerClick(const engine::PointerEventData& data) override;

protected:
    void Start() override;
    void OnDestroy() override;
};
