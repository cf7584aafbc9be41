#pragma once
// The root of a UI tree. A root object with a canvas covers the whole screen; root canvases draw (and
// catch the pointer) by sorting order, then scene order. A disabled canvas shows and catches nothing.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr Vec2 kDefaultResolution{720.f, 1280.f};

    int sortingOrder = 0;

    // The size in canvas units the root rect covers.
    Vec2 ReferenceResolution() const { return referenceResolution_; }
    // Changes the reference resolution and refits a root canvas's rect to it.
    void SetReferenceResolution(Vec2 resolution);
    // Fits a root canvas's rect to (0,0)-(reference resolution); nested canvases keep their layout.
    void FitToScreen();
    // Whether this canvas sits on a root object.
    bool IsRootCanvas() const;

    // A modal root canvas (a full-screen advert) takes every touch and key while it is shown: canvases
    // beneath it catch nothing and the game's pointer and key reads report nothing (see Input.h).
    void SetModal(bool modal);
    bool IsModal() const { return modal_; }

protected:
    void Awake() override { FitToScreen(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Register(bool shown);

    Vec2 referenceResolution_ = kDefaultResolution;
    bool modal_ = false;
    bool counted_ = false;  // counted as a modal layer shown
};

}  // namespace engine
