/*
 * Turns the animator's progress into a ring fill and a whole number each frame; without an
 * animator, progress counts as 0.
 */
#include "ui/CountdownDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CountdownDisplay::Update() {
    const float t = animator != nullptr ? std::clamp(animator->GetNormalizedTime(), 0.f, 1.f) : 0.f;
    if (ring != nullptr) ring->SetFillAmount(1.f - t);
    // With 5 seconds, t = 0.5 gives ceil(2.5) = 3. The small subtraction keeps rounding noise just
    // above 4 from showing as 5.
    const int left = std::max(1, static_cast<int>(std::ceil(seconds * (1.f - t) - 1e-4f)));
    if (left == shown_ || number == nullptr) return;
    shown_ = left;
    number->SetText(std::to_string(left));
}
