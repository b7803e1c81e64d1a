/*
 * Computes easing curves from polynomials, powers and trigonometry, with no state between calls.
 * Apart from Sinusoidal and Bounce, InOut doubles k, uses a half-height In below 1 and a shifted,
 * half-height Out from there, so the two pieces meet at 0.5. Nothing clamps k; callers keep it in
 * 0..1.
 */
#include "core/Utilities/Easing.h"

#include <cmath>

namespace Game::Core {
namespace {
constexpr float kPi = 3.14159265358979f;
// Sets how far Back overshoots: In dips to about -0.1 near k = 0.42.
constexpr float kBack = 1.70158f;
// The larger factor makes up for InOut's halved height, so its dip is also about -0.1.
constexpr float kBack2 = 2.5949095f;  // kBack * 1.525
}  // namespace

float Easing::Quadratic::In(float k) {
    return k * k;
}
float Easing::Quadratic::Out(float k) {
    return k * (2 - k);
}
float Easing::Quadratic::InOut(float k) {
    if ((k *= 2) < 1) return 0.5f * k * k;
    k -= 1;
    // For k = 0.75, k is now 0.5 and the result 0.875, mirroring 0.125 at k = 0.25.
    return -0.5f * (k * (k - 2) - 1);
}
float Easing::Quadratic::Bezier(float k, float c) {
    // A quadratic Bezier from 0 to 1 with control value c: c = 0 gives In, 0.5 a straight line and
    // 1 gives Out.
    return c * 2 * k * (1 - k) + k * k;
}

float Easing::Cubic::In(float k) {
    return k * k * k;
}
float Easing::Cubic::Out(float k) {
    k -= 1;
    return k * k * k + 1;
}
float Easing::Cubic::InOut(float k) {
    if ((k *= 2) < 1) return 0.5f * k * k * k;
    k -= 2;
    return 0.5f * (k * k * k + 2);
}

float Easing::Quartic::In(float k) {
    return k * k * k * k;
}
float Easing::Quartic::Out(float k) {
    k -= 1;
    return 1 - k * k * k * k;
}
float Easing::Quartic::InOut(float k) {
    if ((k *= 2) < 1) return 0.5f * k * k * k * k;
    k -= 2;
    return -0.5f * (k * k * k * k - 2);
}

float Easing::Quintic::In(float k) {
    return k * k * k * k * k;
}
float Easing::Quintic::Out(float k) {
    k -= 1;
    return k * k * k * k * k + 1;
}
float Easing::Quintic::InOut(float k) {
    if ((k *= 2) < 1) return 0.5f * k * k * k * k * k;
    k -= 2;
    return 0.5f * (k * k * k * k * k + 2);
}

float Easing::Sinusoidal::In(float k) {
    return 1 - std::cos(k * kPi / 2);
}
float Easing::Sinusoidal::Out(float k) {
    return std::sin(k * kPi / 2);
}
float Easing::Sinusoidal::InOut(float k) {
    return 0.5f * (1 - std::cos(kPi * k));
}

float Easing::Exponential::In(float k) {
    // The power alone would give 1/1024 at k = 0, so the start is pinned to exactly 0.
    return k == 0 ? 0 : std::pow(1024.0f, k - 1);
}
float Easing::Exponential::Out(float k) {
    return k == 1 ? 1 : 1 - std::pow(2.0f, -10 * k);
}
float Easing::Exponential::InOut(float k) {
    if (k == 0) return 0;
    if (k == 1) return 1;
    if ((k *= 2) < 1) return 0.5f * std::pow(1024.0f, k - 1);
    return 0.5f * (-std::pow(2.0f, -10 * (k - 1)) + 2);
}

float Easing::Circular::In(float k) {
    // The root needs k * k <= 1; a k above 1 gives NaN.
    return 1 - std::sqrt(1 - k * k);
}
float Easing::Circular::Out(float k) {
    k -= 1;
    return std::sqrt(1 - k * k);
}
float Easing::Circular::InOut(float k) {
    if ((k *= 2) < 1) return -0.5f * (std::sqrt(1 - k * k) - 1);
    k -= 2;
    return 0.5f * (std::sqrt(1 - k * k) + 1);
}

float Easing::Elastic::In(float k) {
    if (k == 0) return 0;
    if (k == 1) return 1;
    // The sine repeats every 0.4 of k while the power grows the swing toward the end. At k = 0 the
    // formula gives -1/1024, which the check above replaces.
    return -std::pow(2.0f, 10 * (k - 1)) * std::sin((k - 1.1f) * 5 * kPi);
}
float Easing::Elastic::Out(float k) {
    if (k == 0) return 0;
    if (k == 1) return 1;
    return std::pow(2.0f, -10 * k) * std::sin((k - 0.1f) * 5 * kPi) + 1;
}
float Easing::Elastic::InOut(float k) {
    if (k == 0) return 0;
    if (k == 1) return 1;
    k *= 2;
    // At the doubled k = 1 the sine is -1, so this branch approaches 0.5 and the next starts
    // there.
    if (k < 1) return -0.5f * std::pow(2.0f, 10 * (k - 1)) * std::sin((k - 1.1f) * 5 * kPi);
    return 0.5f * std::pow(2.0f, -10 * (k - 1)) * std::sin((k - 1.1f) * 5 * kPi) + 1;
}

float Easing::Back::In(float k) {
    return k * k * ((kBack + 1) * k - kBack);
}
float Easing::Back::Out(float k) {
    k -= 1;
    return k * k * ((kBack + 1) * k + kBack) + 1;
}
float Easing::Back::InOut(float k) {
    if ((k *= 2) < 1) return 0.5f * (k * k * ((kBack2 + 1) * k - kBack2));
    k -= 2;
    return 0.5f * (k * k * ((kBack2 + 1) * k + kBack2) + 2);
}

float Easing::Bounce::In(float k) {
    return 1 - Out(1 - k);
}
float Easing::Bounce::Out(float k) {
    // 7.5625 is 2.75 squared, so each parabola reaches 1 at its ends; the later ones bottom out at
    // 0.75, 0.9375 and 0.984375.
    if (k < 1 / 2.75f) return 7.5625f * k * k;
    if (k < 2 / 2.75f) {
        k -= 1.5f / 2.75f;
        return 7.5625f * k * k + 0.75f;
    }
    if (k < 2.5f / 2.75f) {
        k -= 2.25f / 2.75f;
        return 7.5625f * k * k + 0.9375f;
    }
    k -= 2.625f / 2.75f;
    return 7.5625f * k * k + 0.984375f;
}
float Easing::Bounce::InOut(float k) {
    // Each half is stretched to the full 0..1 range before the call: k = 0.75 evaluates Out(0.5).
    return k < 0.5f ? In(k * 2) * 0.5f : Out(k * 2 - 1) * 0.5f + 0.5f;
}

}  // namespace Game::Core
