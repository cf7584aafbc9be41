#pragma once
// An answer or a slot of the drag-match board. Answers (tagged "Player", no overlay) are dragged onto
// slots (tagged "Select"), whose overlay then shows the answer's picture; `obj` names the partner.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

class DragImage : public engine::Component {
public:
    engine::Image* image1 = nullptr;        // the answer's picture, or the slot's question picture
    engine::Image* image2 = nullptr;        // slots only: the placed answer's picture
    const engine::Sprite* sp = nullptr;     // the picture given by Init
    engine::Vec3 StartPos{};                // where the object started; answers return here
    engine::Vec3 StartPos1{};               // where image2 started (slots)
    bool IsSucc = false;                    // slot: an answer lies on it
    engine::SceneObject* Select = nullptr;  // the frame: pick-up highlight, verdict colour
    int idx = 0;                            // the pair index
    engine::Image* image_bg = nullptr;      // the own image widget, the highlight background
    engine::Color color1;                   // image_bg's colour when the highlight last changed
    DragImage* obj = nullptr;               // answer: the slot it lies on; slot: the answer on it
    // Slots: a check or a cross shown when the board is judged, so that the verdict does not rest on
    // colour alone.
    engine::Image* mark = nullptr;

    // Sets the object up for pair i with its picture, at home, partner released.
    void Init(int i, const engine::Sprite* sprite);
    // Shows the sprite in image1 at the sprite's own size.
    void ChangeSkin(const engine::Sprite* sprite);
    // Highlight on: frame shown, own background at full alpha.
    void SelectImg();
    // Highlight off: frame hidden, own background transparent.
    void NoSelectImg();
    // Fades the overlay in (an answer was placed); the old verdict mark goes.
    void ShowAn();
    // Fades the overlay out (the slot was emptied); the old verdict mark goes.
    void CloseAn();
    // Shows or hides image1 (an answer lying on a slot shows only through the slot's overlay).
    void ShowPicture(bool shown);
    // Shows the verdict mark (slots); null hides it.
    void ShowMark(const engine::Sprite* sprite);
    // Colours the frame's image.
    void SetFrameColor(engine::Color color);
    // Speaks the name of the picture shown (answers), once for each press or key pick.
    void SayName() const;

protected:
    void Start() override;

private:
    void Highlight(bool on);
};
