#pragma once
// 4 x 4 affine matrices for the few places that hand a whole transform around (mesh baking): columns
// of a rotation-scale block plus a translation. Row-major storage, points are columns: p' = M p.
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"

namespace engine {

struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Zero() {
        Matrix4 z;
        z.m.fill(0.f);
        return z;
    }
    float& At(int row, int col) { return m[static_cast<size_t>(row * 4 + col)]; }
    float At(int row, int col) const { return m[static_cast<size_t>(row * 4 + col)]; }

    static Matrix4 Translate(Vec3 t) {
        Matrix4 r;
        r.At(0, 3) = t.x;
        r.At(1, 3) = t.y;
        r.At(2, 3) = t.z;
        return r;
    }
    static Matrix4 Scale(Vec3 s) {
        Matrix4 r;
        r.At(0, 0) = s.x;
        r.At(1, 1) = s.y;
        r.At(2, 2) = s.z;
        return r;
    }
    static Matrix4 Rotate(const Quat& q) {
        Matrix4 r;
        const Vec3 cols[3] = {q * Vec3{1, 0, 0}, q * Vec3{0, 1, 0}, q * Vec3{0, 0, 1}};
        for (int c = 0; c < 3; ++c) {
            r.At(0, c) = cols[c].x;
            r.At(1, c) = cols[c].y;
            r.At(2, c) = cols[c].z;
        }
        return r;
    }
    // Translation, then rotation, then scale applied to a point (T R S).
    static Matrix4 TRS(Vec3 t, const Quat& q, Vec3 s) { return Translate(t) * Rotate(q) * Scale(s); }
    // The inverse of TRS(t, q, s); a zero scale component maps that axis to 0 rather than dividing by it.
    static Matrix4 InverseTRS(Vec3 t, const Quat& q, Vec3 s) {
        auto inv = [](float v) { return v == 0.f ? 0.f : 1.f / v; };
        return Scale({inv(s.x), inv(s.y), inv(s.z)}) * Rotate(q.Inverse()) * Translate(t * -1.f);
    }

    Matrix4 operator*(const Matrix4& o) const {
        Matrix4 r = Zero();
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                for (int k = 0; k < 4; ++k) r.At(i, j) += At(i, k) * o.At(k, j);
        return r;
    }
    // The point through the matrix, without projection.
    Vec3 MultiplyPoint3x4(Vec3 p) const {
        return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
                At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
                At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
    }
};

}  // namespace engine
