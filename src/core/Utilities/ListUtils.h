#pragma once
#include <utility>
#include <vector>

#include "engine/platform/Random.h"

namespace Game::Core {

class ListUtils {
public:
    // In-place Fisher-Yates shuffle with the engine's shared random generator; draws n - 1 numbers.
    template <class T>
    static void Shuffle(std::vector<T>& ts) {
        const int n = int(ts.size());
        for (int i = 0; i + 1 < n; ++i) {
            const int j = Engine::Random::Range(i, n);
            using std::swap;
            swap(ts[i], ts[j]);
        }
    }
};

}  // namespace Game::Core
