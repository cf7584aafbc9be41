#pragma once
// Rotations as unit quaternions, with Euler angles in degrees in and out. Euler angles apply z first, then
// x, then y (yaw about y is outermost), the order designers type them in.
#include <cmath>
#include <numbers>

#include "engine/core/Math.h"

namespace engine {

struct Quat {
    float x = 0.f, y = 0.f, z = 0.f, w = 1.f;

    static constexpr Quat Identity() { return {}; }
    constexpr bool operator==(const Quat&) const = default;
    constexpr bool IsIdentity() const { return x == 0.f && y == 0.f && z == 0.f && w == 1.f; }

    // Rotation by `degrees` about a unit axis.
    static Quat AngleAxis(float degrees, Vec3 axis) {
        const float half = degrees * (std::numbers::pi_v<float> / 360.f);
        const float s = std::sin(half);
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }
    // The rotation of Euler angles (x, y, z) in degrees: z, then x, then y.
    static Quat Euler(Vec3 degrees) {
        return AngleAxis(degrees.y, {0.f, 1.f, 0.f}) * AngleAxis(degrees.x, {1.f, 0.f, 0.f}) *
               AngleAxis(degrees.z, {0.f, 0.f, 1.f});
    }
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }

    // Applies `o` first, then this.
    constexpr Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // The vector rotated.
    constexpr Vec3 operator*(Vec3 v) const {
        // v + 2w(q×v) + 2 q×(q×v); exact for the identity.
        const Vec3 q{x, y, z};
        const Vec3 t = Cross(q, v) * 2.f;
        return v + t * w + Cross(q, t);
    }
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
    Quat Normalized() const {
        const float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n <= 1e-12f) return Identity();
        return {x / n, y / n, z / n, w / n};
    }

    // Euler angles in degrees, each in [0, 360); Euler(q.EulerAngles()) gives q back (or its twin).
    Vec3 EulerAngles() const;
    // The angle in degrees between two rotations (0 to 180).
    static float Angle(const Quat& a, const Quat& b) {
        const float d = std::min(std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.f);
        return 2.f * std::acos(d) * (180.f / std::numbers::pi_v<float>);
    }

private:
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};

// Normalised linear interpolation along the shorter way, t clamped to 0..1.
Quat Nlerp(const Quat& from, const Quat& to, float t);

}  // namespace engine
