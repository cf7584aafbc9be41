/*
 * Turns canvas shapes into SDL triangle lists, appended to the caller's vector. Rounded rects,
 * ellipses and line caps hand AppendFan a function from index to boundary point, and it joins
 * those points to a centre; radial fills build their own fan because their vertices also need
 * texture coordinates. Positions go through the letterbox in MakeVertex, so the shape maths stays
 * in canvas units with y upwards, while segment counts come from pixel radii. MapVertices works
 * afterwards, on vertices already appended.
 */
#include "backends/sdl/CanvasGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::sdl {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.f * kPi;

SDL_Vertex MakeVertex(const Letterbox& box, Vec2 canvas, SDL_Color color, Vec2 uv = {}) {
    const Vec2 p = box.ToPixels(canvas);
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{uv.x, uv.y}};
}

// Texture coordinates of a canvas point inside `rect` (texture rows run top-down).
Vec2 UvIn(const Rect& rect, Vec2 p) {
    // Canvas y grows upwards, hence the flip: in a rect at (10, 20) of 100 x 50 the top left point
    // (10, 70) gives (0, 0). Width and height must not be zero.
    return {(p.x - rect.x) / rect.width, 1.f - (p.y - rect.y) / rect.height};
}

void AppendTriangle(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b,
                    const SDL_Vertex& c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Enough segments that a chord stays within about a pixel of the arc.
int ArcSegments(float radiusPixels, float turn) {
    // A radius of 100 pixels gives 75 segments for a full turn and ceil(18.75) = 19 for a quarter.
    // The cap of 128 also bounds the angle array in AppendRadialFill.
    const int full = std::clamp(static_cast<int>(radiusPixels * 0.75f), 12, 128);
    return std::max(2, static_cast<int>(std::ceil(static_cast<float>(full) * turn / kTwoPi)));
}

// A fan around `center` over consecutive boundary points, all of one colour.
template <typename PointAt>
void AppendFan(std::vector<SDL_Vertex>& out, const Letterbox& box, Vec2 center, int count, SDL_Color color,
               PointAt pointAt) {
    // `count` points make count - 1 triangles, so a closed outline has to pass its first point
    // again at the end. The boundary must be visible from the centre all round, as it is for these
    // convex shapes.
    const SDL_Vertex c = MakeVertex(box, center, color);
    SDL_Vertex previous = MakeVertex(box, pointAt(0), color);
    for (int i = 1; i < count; ++i) {
        const SDL_Vertex next = MakeVertex(box, pointAt(i), color);
        AppendTriangle(out, c, previous, next);
        previous = next;
    }
}

// Where a ray from the centre of a half-size (hw, hh) box in direction d leaves it.
Vec2 BoxExit(Vec2 d, float hw, float hh) {
    // The nearer pair of sides wins: d = (0.6, 0.8) with half-size 3 x 2 gives tx = 5 and ty =
    // 2.5, so the exit is (1.5, 2). A ray parallel to a pair of sides never meets it, and the huge
    // value keeps that pair out of the minimum without dividing by zero.
    const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f;
    return d * std::min(tx, ty);
}

}  // namespace

SDL_Color ToSdlColor(const Color& color) {
    // Clamping comes before the cast, so out-of-range channels saturate instead of wrapping; 0.5
    // becomes 127.5 and rounds to 128.
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); };
    return SDL_Color{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void AppendRoundedRect(std::vector<SDL_Vertex>& out, const Letterbox& box, const Rect& rect, float radius,
                       SDL_Color color) {
    // Beyond half the shorter side the corner centres would cross: a 100 x 40 rect asked for
    // radius 30 gets 20.
    const float r = std::clamp(radius, 0.f, std::min(rect.width, rect.height) * 0.5f);
    const int perCorner = ArcSegments(r * box.scale, kPi * 0.5f);
    // Corner centres counter-clockwise from top-right; each arc sweeps a quarter turn.
    const std::array<Vec2, 4> centers{
        Vec2{rect.x + rect.width - r, rect.y + rect.height - r}, Vec2{rect.x + r, rect.y + rect.height - r},
        Vec2{rect.x + r, rect.y + r}, Vec2{rect.x + rect.width - r, rect.y + r}};
    // Each corner contributes both ends of its arc. The straight sides need no points of their
    // own: they are the chords from the last point of one corner to the first of the next, which
    // share the same angle.
    const int count = 4 * (perCorner + 1);
    auto pointAt = [&](int i) {
        // The fan asks for count + 1 points; the last index wraps to 0 and closes the outline.
        const int index = i % count;
        const int corner = index / (perCorner + 1);
        const int step = index % (perCorner + 1);
        const float angle = (static_cast<float>(corner) + static_cast<float>(step) / perCorner) * kPi * 0.5f;
        return centers[static_cast<size_t>(corner)] + Vec2{std::cos(angle), std::sin(angle)} * r;
    };
    AppendFan(out, box, rect.Center(), count + 1, color, pointAt);
}

void AppendEllipse(std::vector<SDL_Vertex>& out, const Letterbox& box, const Rect& rect, SDL_Color color) {
    const Vec2 center = rect.Center();
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    // The longer half-axis sets the segment count, so the flatter direction gets at least as many
    // as it needs.
    const int segments = ArcSegments(std::max(hw, hh) * box.scale, kTwoPi);
    auto pointAt = [&](int i) {
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        return center + Vec2{std::cos(angle) * hw, std::sin(angle) * hh};
    };
    AppendFan(out, box, center, segments + 1, color, pointAt);
}

void AppendRadialFill(std::vector<SDL_Vertex>& out, const Letterbox& box, const Rect& rect, FanShape shape,
                      float amount, bool counterClockwise, SDL_Color color) {
    const float sweep = Clamp01(amount) * kTwoPi;
    // UvIn divides by the width and height, so an empty rect has to leave here.
    if (sweep <= 0.f || rect.width <= 0.f || rect.height <= 0.f) return;
    const Vec2 center = rect.Center();
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;

    // Angles run clockwise from twelve o'clock. A rect's boundary is straight between its corners, so the
    // corners are the only breakpoints it needs; an ellipse gets evenly spaced ones.
    std::array<float, 136> angles{};
    // Angles are kept in increasing order, from 0 to the sweep. The ellipse needs the most room: a
    // start, up to 127 inner points and the end, 129 in all.
    size_t count = 0;
    angles[count++] = 0.f;
    if (shape == FanShape::Rect) {
        // Measured from the vertical, hence x before y. In a square it is a quarter of pi, so a
        // quarter-turn fill uses the angles 0, pi/4 and pi/2 and makes two triangles.
        const float corner = std::atan2(hw, hh);
        for (float a : {corner, kPi - corner, kPi + corner, kTwoPi - corner}) {
            // Strictly less, because the sweep itself is appended last and would otherwise be
            // doubled.
            if (a < sweep) angles[count++] = a;
        }
    } else {
        const int segments = ArcSegments(std::max(hw, hh) * box.scale, kTwoPi);
        for (int i = 1; i < segments; ++i) {
            const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
            if (a < sweep) angles[count++] = a;
        }
    }
    angles[count++] = sweep;

    auto boundary = [&](float angle) {
        // Angle 0 points up and pi/2 points right; negating x mirrors the whole sweep.
        const Vec2 d{counterClockwise ? -std::sin(angle) : std::sin(angle), std::cos(angle)};
        // For an ellipse the direction is scaled by each half-axis, so off the axes the angle is
        // the ellipse's parameter and not the true angle seen from the centre.
        return center + (shape == FanShape::Rect ? BoxExit(d, hw, hh) : Vec2{d.x * hw, d.y * hh});
    };
    const SDL_Vertex c = MakeVertex(box, center, color, UvIn(rect, center));
    Vec2 previous = boundary(angles[0]);
    for (size_t i = 1; i < count; ++i) {
        const Vec2 next = boundary(angles[i]);
        AppendTriangle(out, c, MakeVertex(box, previous, color, UvIn(rect, previous)),
                       MakeVertex(box, next, color, UvIn(rect, next)));
        previous = next;
    }
}

void AppendQuad(std::vector<SDL_Vertex>& out, const Letterbox& box, const Rect& rect, SDL_Color color,
                float u0, float v0, float u1, float v1) {
    // v1 goes to the bottom corners, since canvas y rises while texture rows descend.
    const SDL_Vertex bl = MakeVertex(box, rect.Min(), color, {u0, v1});
    const SDL_Vertex br = MakeVertex(box, {rect.x + rect.width, rect.y}, color, {u1, v1});
    const SDL_Vertex tr = MakeVertex(box, rect.Max(), color, {u1, v0});
    const SDL_Vertex tl = MakeVertex(box, {rect.x, rect.y + rect.height}, color, {u0, v0});
    AppendTriangle(out, bl, br, tr);
    AppendTriangle(out, bl, tr, tl);
}

void MapVertices(std::vector<SDL_Vertex>& vertices, size_t first, const Letterbox& box, const Affine2& map) {
    for (size_t i = first; i < vertices.size(); ++i) {
        SDL_FPoint& p = vertices[i].position;
        // The stored positions are already pixels, so each goes back to canvas units for the map
        // and out again. Colours and texture coordinates keep their values. Taking the vector's
        // size before appending a shape gives the `first` that limits the map to it.
        const Vec2 moved = box.ToPixels(map.Apply(box.ToCanvas({p.x, p.y})));
        p = SDL_FPoint{moved.x, moved.y};
    }
}

void AppendLine(std::vector<SDL_Vertex>& out, const Letterbox& box, Vec2 from, Vec2 to, float widthFrom,
                float widthTo, SDL_Color colorFrom, SDL_Color colorTo, bool roundCaps) {
    const float rFrom = std::max(widthFrom, 0.f) * 0.5f, rTo = std::max(widthTo, 0.f) * 0.5f;
    const Vec2 delta = to - from;
    const float length = delta.Length();
    // Too short to have a direction, and dividing by the length would blow up. With round caps it
    // becomes a dot of the larger radius in the first colour; without them nothing is drawn.
    if (length < 1e-4f) {
        if (roundCaps && std::max(rFrom, rTo) > 0.f) {
            const float r = std::max(rFrom, rTo);
            AppendEllipse(out, box, Rect{from.x - r, from.y - r, 2.f * r, 2.f * r}, colorFrom);
        }
        return;
    }
    const Vec2 dir = delta / length;
    const Vec2 normal{-dir.y, dir.x};
    // The four corners form a trapezoid when the widths differ; giving each end its own colour
    // lets SDL blend between them.
    const SDL_Vertex a = MakeVertex(box, from + normal * rFrom, colorFrom);
    const SDL_Vertex b = MakeVertex(box, from - normal * rFrom, colorFrom);
    const SDL_Vertex c = MakeVertex(box, to - normal * rTo, colorTo);
    const SDL_Vertex d = MakeVertex(box, to + normal * rTo, colorTo);
    AppendTriangle(out, a, b, c);
    AppendTriangle(out, a, c, d);
    if (!roundCaps) return;

    // Half discs beyond each end, so that joined segments read as one stroke.
    auto cap = [&](Vec2 center, float r, Vec2 outward, SDL_Color color) {
        // An end that tapers to zero width has nothing to cap.
        if (r <= 0.f) return;
        const int segments = ArcSegments(r * box.scale, kPi);
        auto pointAt = [&](int i) {
            const float phi = kPi * static_cast<float>(i) / static_cast<float>(segments);
            // phi runs from +normal through outward to -normal, so the cap's straight side
            // coincides with the end of the segment's quad.
            return center + (normal * std::cos(phi) + outward * std::sin(phi)) * r;
        };
        AppendFan(out, box, center, segments + 1, color, pointAt);
    };
    cap(from, rFrom, dir * -1.f, colorFrom);
    cap(to, rTo, dir, colorTo);
}

}  // namespace engine::sdl
