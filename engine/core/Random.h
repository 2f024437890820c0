// Random.h -- the one seeded random source; every random draw of the program goes through it.
//
// A seed replays the same draws on every platform. std::mt19937_64's output is fixed by the
// standard, but the std distributions are not (libc++ and libstdc++ map the same bits to different
// numbers), so the mapping to integers and floats is our own:
//  - integers: Lemire's nearly-divisionless method on the top 32 bits of one output, drawing again
//    only in the rare biased zone;
//  - floats: the top 24 bits of one output, scaled onto the closed range.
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
        const uint32_t span = uint32_t(int64_t(maxExclusive) - int64_t(minInclusive));
        return int(int64_t(minInclusive) + int64_t(below(span)));
    }
    // Float from the closed range [min, max].
    float range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        const uint64_t raw = gen_() >> 40;  // 24 bits: every value is exact in a float
        const float unit = float(double(raw) / double((1u << 24) - 1));
        // One operation per statement: a compiler may not fuse a multiply and an add across
        // statements (clang on ARM does within one), and a fused one rounds differently.
        const float span = maxInclusive - minInclusive;
        const float offset = span * unit;
        return minInclusive + offset;
    }
    // Float from [0, 1].
    float value() { return range(0.f, 1.f); }

private:
    // Uniform in [0, span), span > 0.
    uint32_t below(uint32_t span) {
        uint64_t product = uint64_t(next32()) * span;
        uint32_t low = uint32_t(product);
        if (low < span) {
            // 2^32 mod span: the low values below it would make some results one draw more likely.
            const uint32_t threshold = uint32_t(-span) % span;
            while (low < threshold) {
                product = uint64_t(next32()) * span;
                low = uint32_t(product);
            }
        }
        return uint32_t(product >> 32);
    }
    uint32_t next32() { return uint32_t(gen_() >> 32); }

    std::mt19937_64 gen_;
};

}  // namespace engine
