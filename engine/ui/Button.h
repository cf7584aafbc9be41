#pragma once
// A clickable widget: calls its onClick listeners when pressed and released over it, and tints its target
// graphic by state. It does nothing while not interactable, itself or through an enclosing canvas group.
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1.f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
};

enum class ButtonState : unsigned char { Normal, Highlighted, Pressed, Disabled };

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
public:
    Signal<> onClick;
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // borrowed; the graphic on this object when left unset
    ColorBlock colors;

    // Interactable itself and under no enclosing canvas group that forbids interaction.
    bool IsInteractable() const;
    // The state the tint shows: disabled, pressed (held and over it), highlighted (over it) or normal.
    ButtonState CurrentState() const;
    // Applies the current state's tint to the target graphic now (it is also applied every late update).
    void RefreshTint();
    // Calls the listeners as a click would; false (and nothing called) when inactive or not interactable.
    bool Click();

    // Pointer events from the event system: they track press and hover; a click calls Click().
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override { RefreshTint(); }
    void LateUpdate() override { RefreshTint(); }
    void OnDisable() override;

private:
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine
