/*
 * Turns the half-open range of the interface into the closed one that the standard distribution
 * takes.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Here max > min, so max - 1 cannot overflow and is at least min.
    std::uniform_int_distribution<int> draw(min, max - 1);
    return draw(generator);
}

}  // namespace engine
