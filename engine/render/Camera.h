#pragma once
// An orthographic camera mapping world points to screen points and back. The camera's position offsets
// the view and its orthographic size zooms about the screen's centre. With the defaults (position at the
// origin, orthographic size half the screen's height) a world point is its screen point, so world lines
// and the screen-space UI line up; the z of a world point is the camera's z plus the screen depth.
// The camera's world rotation turns the view about the screen's centre: a turn about the view axis
// rotates the picture, a yaw or pitch slides and foreshortens what lies at a depth.
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr const char* kMainTag = "MainCamera";

    Camera();
    ~Camera() override;

    Vec2 screenSize{720.f, 1280.f};  // the screen in canvas units
    float orthographicSize = 640.f;  // half the height of the world shown
    Color backgroundColor = Color::Black();
    // Extra pictures the camera keeps. A 2D painter has no depth buffer; a depth texture here means the
    // camera knows each world drawable's depth, and the renderer draws farther ones first among equals.
    enum DepthTextureMode : unsigned { None = 0, Depth = 1, DepthNormals = 2 };
    unsigned depthTextureMode = None;

    // The first enabled camera tagged "MainCamera", else the first enabled camera, else none.
    static Camera* Main();

    // (screen x, screen y, depth in front of the camera) to a world point.
    Vec3 ScreenToWorldPoint(Vec3 screenWithDepth) const;
    // A world point to (screen x, screen y, depth in front of the camera).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Screen units per world unit: how a world length (a line's width) appears on screen.
    float WorldToScreenScale() const;
    // Where the points of a plane `depth` in front of the camera (world x, y) land on screen.
    Affine2 ViewOfPlane(float depth) const;
};

}  // namespace engine
