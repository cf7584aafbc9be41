#pragma once
// The one 2D affine map every renderer applies to a draw command's rect and points: rotation (and the
// foreshortening of a tilted rotation) about a pivot, and a camera's view. x' = a x + c y + tx,
// y' = b x + d y + ty. The identity leaves a command exactly as laid out.
#include <array>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"

namespace engine {

struct Affine2 {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    constexpr bool operator==(const Affine2&) const = default;
    constexpr bool IsIdentity() const { return *this == Affine2{}; }
    // Only scales (by positive factors) and moves: a rect stays a rect.
    constexpr bool KeepsAxes() const { return b == 0.f && c == 0.f && a > 0.f && d > 0.f; }

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // `outer` after `inner`.
    static constexpr Affine2 Then(const Affine2& inner, const Affine2& outer) {
        return {outer.a * inner.a + outer.c * inner.b,
                outer.b * inner.a + outer.d * inner.b,
                outer.a * inner.c + outer.c * inner.d,
                outer.b * inner.c + outer.d * inner.d,
                outer.a * inner.tx + outer.c * inner.ty + outer.tx,
                outer.b * inner.tx + outer.d * inner.ty + outer.ty};
    }
    // The inverse map; a collapsed map (zero area) gives the identity, as nothing sensible undoes it.
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        if (std::abs(det) < 1e-12f) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // How much a length grows on average (line widths, font sizes).
    float LinearScale() const { return std::sqrt(std::abs(a * d - b * c)); }
    // The rotation's effect on the x-y plane, seen straight on, about `pivot`.
    static Affine2 RotationAbout(const Quat& rotation, Vec2 pivot) {
        if (rotation.IsIdentity()) return {};
        const Vec3 ex = rotation * Vec3{1.f, 0.f, 0.f};
        const Vec3 ey = rotation * Vec3{0.f, 1.f, 0.f};
        return {ex.x,
                ex.y,
                ey.x,
                ey.y,
                pivot.x - (ex.x * pivot.x + ey.x * pivot.y),
                pivot.y - (ex.y * pivot.x + ey.y * pivot.y)};
    }
};

// The rect's corners through the map: bottom-left, bottom-right, top-right, top-left.
inline std::array<Vec2, 4> QuadCorners(const Rect& rect, const Affine2& map) {
    return {map.Apply(rect.Min()), map.Apply({rect.x + rect.width, rect.y}), map.Apply(rect.Max()),
            map.Apply({rect.x, rect.y + rect.height})};
}

// The rect through a map that keeps axes.
inline Rect MapRect(const Rect& rect, const Affine2& map) {
    const Vec2 lo = map.Apply(rect.Min()), hi = map.Apply(rect.Max());
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
