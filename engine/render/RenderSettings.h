#pragma once
// The scene-wide render settings that the renderer reads: linear fog by depth in front of the camera,
// which tints world sprites (the UI is never fogged).
#include "engine/core/Math.h"

namespace engine {

struct RenderSettings {
    bool fog = false;
    Color fogColor = Color::White();
    float fogStartDistance = 0.f;  // depth where fog begins
    float fogEndDistance = 300.f;  // depth where fog is whole

    // How much fog a point `depth` in front of the camera takes: 0 (none) to 1 (all fog colour).
    float FogAmount(float depth) const {
        if (!fog) return 0.f;
        const float span = fogEndDistance - fogStartDistance;
        if (span <= 0.f) return depth >= fogEndDistance ? 1.f : 0.f;
        return Clamp01((depth - fogStartDistance) / span);
    }
    // The colour through the fog, alpha kept.
    Color Fogged(Color color, float depth) const {
        const float t = FogAmount(depth);
        if (t <= 0.f) return color;
        return Lerp(color, fogColor, t).WithAlpha(color.a);
    }
};

}  // namespace engine
