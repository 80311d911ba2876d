#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's one shared uniform generator. The engine seeds it once from the system's entropy source
// when it is made; components only draw from it. Tests and benchmarks may reseed it for repeatable runs.
class Random {
public:
    Random() : generator(std::random_device{}()) {}

    // A uniform integer from `min` up to but not including `max`; an empty range (max <= min) gives min.
    int Range(int min, int max);
    void Seed(std::uint32_t seed) { generator.seed(seed); }

private:
    std::mt19937 generator;
};

}  // namespace engine
