#pragma once
// Triangle lists for what SDL cannot draw as a rect: rounded rects, ellipses, radial fills and thick lines.
// Inputs are in canvas units; vertices come out in output pixels through the letterbox.
#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Letterbox.h"

namespace engine::sdl {

enum class FanShape : unsigned char { Rect, Ellipse };

// Colour in 0..255 channels, clamped.
SDL_Color ToSdlColor(const Color& color);

// A filled rect with corners of `radius` canvas units (clamped to half the shorter side).
void AppendRoundedRect(std::vector<SDL_Vertex>& out, const Letterbox& box, const Rect& rect, float radius,
                       SDL_Color color);

// A filled ellipse inscribed in `rect`.
void AppendEllipse(std::vector<SDL_Vertex>& out, const Letterbox& box, const Rect& rect, SDL_Color color);

// The part of the shape swept from twelve o'clock, clockwise (or counter-clockwise), by `amount` of a
// full turn. Texture coordinates span the rect, so the same vertices serve a textured picture.
void AppendRadialFill(std::vector<SDL_Vertex>& out, const Letterbox& box, const Rect& rect, FanShape shape,
                      float amount, bool counterClockwise, SDL_Color color);

// A rect as two triangles, with texture coordinates u0..u1 across and v0..v1 down.
void AppendQuad(std::vector<SDL_Vertex>& out, const Letterbox& box, const Rect& rect, SDL_Color color,
                float u0 = 0.f, float v0 = 0.f, float u1 = 1.f, float v1 = 1.f);
// Moves the vertices from `first` on through a map of canvas units (a turned draw command).
void MapVertices(std::vector<SDL_Vertex>& vertices, size_t first, const Letterbox& box, const Affine2& map);
// A segment whose width and colour go from the first end to the second, optionally with round caps.
void AppendLine(std::vector<SDL_Vertex>& out, const Letterbox& box, Vec2 from, Vec2 to, float widthFrom,
                float widthTo, SDL_Color colorFrom, SDL_Color colorTo, bool roundCaps);

}  // namespace engine::sdl
