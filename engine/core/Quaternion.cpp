#include "engine/core/Quaternion.h"

#include <algorithm>

namespace engine {
namespace {

float Degrees0To360(float radians) {
    float d = radians * (180.f / std::numbers::pi_v<float>);
    d = std::fmod(d, 360.f);
    if (d < 0.f) d += 360.f;
    // Rounding can land exactly on 360.
    return d >= 360.f ? 0.f : d;
}

}  // namespace

Vec3 Quat::EulerAngles() const {
    // The rotation matrix entries the z-x-y order reads its angles from.
    const float m12 = 2.f * (y * z - w * x);
    const float sinX = std::clamp(-m12, -1.f, 1.f);
    if (std::abs(sinX) > 0.99999f) {
        // Looking straight up or down: only yaw plus roll is defined; give it all to yaw.
        const float m00 = 1.f - 2.f * (y * y + z * z);
        const float m20 = 2.f * (x * z - w * y);
        return {Degrees0To360(std::asin(sinX)), Degrees0To360(std::atan2(-m20, m00)), 0.f};
    }
    const float m02 = 2.f * (x * z + w * y);
    const float m22 = 1.f - 2.f * (x * x + y * y);
    const float m10 = 2.f * (x * y + w * z);
    const float m11 = 1.f - 2.f * (x * x + z * z);
    return {Degrees0To360(std::asin(sinX)), Degrees0To360(std::atan2(m02, m22)),
            Degrees0To360(std::atan2(m10, m11))};
}

Quat Nlerp(const Quat& from, const Quat& to, float t) {
    t = Clamp01(t);
    const float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    const float sign = dot < 0.f ? -1.f : 1.f;
    return Quat{Lerp(from.x, to.x * sign, t), Lerp(from.y, to.y * sign, t), Lerp(from.z, to.z * sign, t),
                Lerp(from.w, to.w * sign, t)}
        .Normalized();
}

}  // namespace engine
