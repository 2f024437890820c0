// Random.h -- the one seeded random source; every random draw of the program goes through it.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }

    // Integer from the half-open range [minInclusive, maxExclusive); returns min when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(gen_);
    }
    // Float from the closed range [min, max].
    float range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        uint64_t raw = gen_() >> 40;  // 24 bits
        return minInclusive + (maxInclusive - minInclusive) * float(double(raw) / double((1u << 24) - 1));
    }
    // Float from [0, 1].
    float value() { return range(0.f, 1.f); }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
