#pragma once
#include <cstdint>
#include <random>

namespace Engine {

// The engine's shared random generator. Seeded from --seed (or the clock), so a headless run repeats.
class Random {
public:
    static void InitState(uint32_t seed);
    static uint32_t Seed();
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static std::mt19937& Generator();
};

}  // namespace Engine
