/*
 * Groups stateless easing functions by curve family, one nested struct per family, so a call names
 * both the curve and its direction. In, Out and InOut share the float(float) signature with
 * Linear, which lets a caller swap one for another.
 */
#pragma once

namespace Game::Core {

// Penner's easing equations of a progress k in 0..1, for tweens. Out(k) = 1 - In(1 - k); InOut runs In on
// the first half and Out on the second.
class Easing {
public:
    static float Linear(float k) { return k; }

    struct Quadratic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
        // c is the middle control value and k the progress; the ends stay at 0 and 1 whatever c
        // is.
        static float Bezier(float k, float c);
    };
    struct Cubic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quartic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quintic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Sinusoidal {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Exponential {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Circular {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    // Swings below 0 or above 1 on the way, so the result can't be assumed to stay in range.
    struct Elastic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    // Also leaves 0..1, by about a tenth.
    struct Back {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Bounce {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
};

}  // namespace Game::Core
