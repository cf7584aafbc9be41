#pragma once
// A picture cell of the line boards (and of the drag levels): the picture, its highlight background,
// its selection frame, the pair index it shows and the line attached to it.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "levels/LevelData.h"

namespace engine {
class Image;
}
class GameArea;
class UILineRenderer;

class BaseImage : public engine::Component {
public:
    bool isProblem = false;                 // a cell of the left side
    engine::Image* image = nullptr;         // the picture
    engine::Image* image_bg = nullptr;      // the background, used as the highlight
    engine::SceneObject* select = nullptr;  // the selection frame
    int idx = 0;                            // the pair index of the picture shown
    UILineRenderer* uiline = nullptr;       // the line attached to this cell
    GameArea* area = nullptr;               // the board of the grandparent node
    engine::Vec3 StartPos{};                // world position at start
    SpriteState state = SpriteState::tree;  // category, for the drag levels
    engine::Color color1;                   // the background's colour at start

    // Shows pair i's picture and turns the highlight off.
    void Init(int i, const engine::Sprite* sprite);
    // Hides the selection frame and forgets the line.
    void ReStart();
    // Shows the sprite at its own size.
    void ChangeSkin(const engine::Sprite* sprite);
    // A pulse: up to scale 1.2 and back over 0.4 s.
    void DoScale();
    // Fades the picture out, swaps in the sprite and fades back in.
    void AnimaFode(const engine::Sprite* sprite);
    // Flashes the sprite: shown at full opacity, grows to 1.1, fades out, returns to StartPos.
    void AnimFault(const engine::Sprite* sprite);
    // Moves the cell into `target`, filling it; reports the success, or fades out and turns the turn.
    void Anim_Answ(engine::SceneObject* target, bool succ);
    // Slides back to StartPos over 0.2 s.
    void AnimBack();

    // Frame and highlight on or off together.
    void SetHighlight(bool on);
    // The background's alpha, colour kept.
    void SetBackgroundAlpha(float alpha);
    // Shows or hides the selection frame.
    void ShowFrame(bool shown);
    // The world point of the cell's screen position (main camera, depth 1).
    engine::Vec3 WorldPoint() const;
    // Speaks the name of the picture shown. Every way of picking a cell (a press, a key) calls it once.
    void SayName() const;

protected:
    void Start() override;
};

// Speaks a picture's name, "picture.<name>"; a silhouette is named after its picture. No sprite, no line.
void SayPictureName(const engine::Sprite* sprite);
