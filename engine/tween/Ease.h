#pragma once
// Easing curves: pure functions from normalised time [0, 1] to progress, picked by name from a table.
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

// The ease of a tween that was given none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

using EaseFunction = float (*)(float t);

// The curve for `ease`; every curve maps 0 to 0 and 1 to 1 (back curves overshoot in between).
EaseFunction EaseCurve(Ease ease);
// Progress at normalised time t (clamped to [0, 1]) along `ease`.
float EaseValue(Ease ease, float t);
// The curve's name as written in code ("OutQuad"), for logs.
const char* EaseName(Ease ease);

}  // namespace engine
