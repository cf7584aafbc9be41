/*
 * Drives one picture cell: its sprite, highlight, selection frame and the short tweens that answer
 * a press, a right drop or a wrong one. Start records the home position that the slide back and
 * the fault flash return to, and finds the board through the grandparent, so it has to run before
 * either is used. A cell may lack its picture, background or frame; the methods then skip that
 * part.
 */
#include "levels/BaseImage.h"

#include <string>

#include "core/GamePlay.h"
#include "device/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "levels/DragLevel.h"
#include "levels/GameArea.h"
#include "levels/ScreenPoint.h"

void BaseImage::Start() {
    engine::SceneObject* parent = Object().Parent();
    engine::SceneObject* grandparent = parent != nullptr ? parent->Parent() : nullptr;
    // Only a cell exactly two nodes below the board finds it; elsewhere area stays null, and the
    // line controller then skips the board's CheckSelect.
    area = grandparent != nullptr ? grandparent->GetComponent<GameArea>() : nullptr;
    StartPos = Transform().Position();
    if (image_bg != nullptr) {
        // Read before the alpha is cleared, so color1 keeps the alpha the scene gave the
        // background.
        color1 = image_bg->GetColor();
        image_bg->SetAlpha(0.f);
    }
}

void BaseImage::Init(int i, const engine::Sprite* sprite) {
    idx = i;
    ChangeSkin(sprite);
    SetBackgroundAlpha(0.f);
}

void BaseImage::ReStart() {
    ShowFrame(false);
    uiline = nullptr;
}

void BaseImage::ChangeSkin(const engine::Sprite* sprite) {
    if (image == nullptr) return;
    image->SetSprite(sprite);
    image->SetNativeSize();
}

void BaseImage::DoScale() {
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(Object(), 1.2f, 0.2f))
        .Append(engine::Tween::Scale(Object(), 1.f, 0.2f))
        .SetTarget(Object());
}

void BaseImage::AnimaFode(const engine::Sprite* sprite) {
    if (image == nullptr) return;
    // The sprite changes in the completion callback, when the alpha has reached 0, so the swap
    // itself is not seen. The whole change takes 0.2 + 0.2 s.
    engine::Tween::Fade(*image, 0.f, 0.2f).SetTarget(Object()).OnComplete([this, sprite] {
        ChangeSkin(sprite);
        engine::Tween::Fade(*image, 1.f, 0.2f).SetTarget(Object());
    });
}

void BaseImage::AnimFault(const engine::Sprite* sprite) {
    ChangeSkin(sprite);
    if (image != nullptr) {
        engine::Tween::Fade(*image, 1.f, 0.01f).SetTarget(Object());
        image->SetAlpha(1.f);
    }
    engine::Tween::Scale(Object(), 1.1f, 0.2f).OnComplete([this] {
        if (image == nullptr) {
            Transform().SetPosition(StartPos);
            return;
        }
        // The jump home waits for the fade to end, so the picture is not seen moving.
        engine::Tween::Fade(*image, 0.f, 0.2f).SetTarget(Object()).OnComplete([this] {
            Transform().SetPosition(StartPos);
        });
    });
}

void BaseImage::Anim_Answ(engine::SceneObject* target, bool succ) {
    if (target != nullptr) {
        Object().SetParent(target);
        // Anchors stretched as well as zero offsets, so the cell fills the target whatever its anchors were.
        Transform().Stretch();
    }
    if (succ) {
        if (GamePlay::Instance != nullptr) GamePlay::Instance->GameSuccess();
        // A success leaves the picture opaque in the target. Only an answer with more turns to
        // come fades and asks the level for its next question.
        return;
    }
    if (image != nullptr) engine::Tween::Fade(*image, 0.f, 0.2f).SetTarget(Object());
    DragLevel* live = GamePlay::Instance != nullptr ? GamePlay::Instance->level : nullptr;
    if (live == nullptr) {
        engine::Log::Warning("BaseImage: no live drag level to change its questions");
        return;
    }
    live->ChangeQuSkin();
}

void BaseImage::AnimBack() {
    engine::Tween::Move(Object(), StartPos, 0.2f);
}

void BaseImage::SetHighlight(bool on) {
    ShowFrame(on);
    SetBackgroundAlpha(on ? 1.f : 0.f);
}

void BaseImage::SetBackgroundAlpha(float alpha) {
    if (image_bg != nullptr) image_bg->SetAlpha(alpha);
}

void BaseImage::ShowFrame(bool shown) {
    if (select != nullptr) select->SetActive(shown);
}

engine::Vec3 BaseImage::WorldPoint() const {
    return ScreenToWorld(Transform().Position().XY());
}

void BaseImage::SayName() const {
    if (image != nullptr) SayPictureName(image->sprite);
}

void SayPictureName(const engine::Sprite* sprite) {
    if (AudioManager::Instance == nullptr || sprite == nullptr) return;
    std::string_view name = sprite->name;
    // The prefix is 7 characters long: "shadow:cat" is spoken as "picture.cat".
    if (name.starts_with("shadow:")) name.remove_prefix(7);
    AudioManager::Instance->PlayVoice("picture." + std::string(name));
}
