/*
 * Keeps one drag-match piece's picture, highlight, overlay and verdict mark in step with its link
 * to a partner. Init turns the piece back into an unlinked one at its home place; the other
 * methods change parts of its look and leave obj and IsSucc alone. DragLevel3 runs Init on the
 * pieces it lays out, then uses the frame colour and the mark to show its verdict.
 */
#include "levels/DragImage.h"

#include "core/GamePlay.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "levels/BaseImage.h"
#include "levels/DragLevel3.h"

namespace {

constexpr float kOverlayFade = 0.01f;
// A StartPos shorter than this counts as not captured yet, because the field starts at zero.
constexpr float kUnsetPosition = 0.00001f;

// An image on the owner itself is only disabled: switching that object off would take the whole
// piece with it.
void ShowImage(engine::Image* image, bool shown, const engine::SceneObject& owner) {
    if (image == nullptr) return;
    // A picture on a child of its own is switched as an object, so that it reads as hidden in dumps.
    if (&image->Object() != &owner) {
        image->Object().SetActive(shown);
    } else {
        image->SetEnabled(shown);
    }
}

}  // namespace

void DragImage::Start() {
    StartPos = Transform().Position();
}

void DragImage::SayName() const {
    if (image1 != nullptr) SayPictureName(image1->sprite);
}

void DragImage::Init(int i, const engine::Sprite* sprite) {
    // Init may run before the first frame, when Start has not captured the place yet.
    if (StartPos.Length() < kUnsetPosition) StartPos = Transform().Position();
    // This clears the partner's flag and look but not its obj, which stays set until the partner
    // goes through Init itself.
    if (obj != nullptr) {
        obj->IsSucc = false;
        if (obj->image2 != nullptr) engine::Tween::Fade(*obj->image2, 0.f, kOverlayFade);
        obj->ShowPicture(true);
        obj = nullptr;
    }
    IsSucc = false;
    idx = i;
    sp = sprite;
    ChangeSkin(sprite);
    Transform().SetPosition(StartPos);
    ShowPicture(true);

    const GamePlay* flow = GamePlay::Instance;
    // A judged board may have left the fail colour on the frame.
    if (flow != nullptr && flow->drag3 != nullptr) SetFrameColor(flow->drag3->Succ);

    if (image2 == nullptr) {
        NoSelectImg();
    } else {
        StartPos1 = image2->Transform().Position();
        engine::Tween::Fade(*image2, 0.f, kOverlayFade);
        ShowMark(nullptr);
    }
}

void DragImage::ChangeSkin(const engine::Sprite* sprite) {
    if (image1 == nullptr) return;
    image1->SetSprite(sprite);
    image1->SetNativeSize();
}

void DragImage::Highlight(bool on) {
    image_bg = Object().GetComponent<engine::Image>();
    if (Select != nullptr) Select->SetActive(on);
    if (image_bg == nullptr) return;
    // Only the alpha is replaced, so the image keeps its hue through repeated toggles.
    color1 = image_bg->GetColor();
    image_bg->SetColor(color1.WithAlpha(on ? 1.f : 0.f));
}

void DragImage::SelectImg() {
    Highlight(true);
}

void DragImage::NoSelectImg() {
    Highlight(false);
}

void DragImage::ShowAn() {
    ShowMark(nullptr);
    if (image2 != nullptr) engine::Tween::Fade(*image2, 1.f, kOverlayFade);
}

void DragImage::CloseAn() {
    ShowMark(nullptr);
    if (image2 != nullptr) engine::Tween::Fade(*image2, 0.f, kOverlayFade);
}

void DragImage::ShowPicture(bool shown) {
    ShowImage(image1, shown, Object());
}

void DragImage::ShowMark(const engine::Sprite* sprite) {
    if (mark == nullptr) return;
    // Null leaves the old sprite in place and just hides the mark.
    if (sprite != nullptr) {
        mark->SetSprite(sprite);
        mark->SetNativeSize();
    }
    ShowImage(mark, sprite != nullptr, Object());
}

void DragImage::SetFrameColor(engine::Color color) {
    if (Select == nullptr) return;
    if (auto* frame = Select->GetComponent<engine::Image>()) frame->SetColor(color);
}
