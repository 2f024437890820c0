// Math.h -- small value types shared by the whole engine: vectors, colours, rectangles.
#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

// Plain values passed by copy, with arithmetic that returns new values and leaves the operands
// unchanged. Positions are float vectors that Rect tests against, and colours are floats converted
// from and to 8-bit channels at the edges. Equality, where defined, compares components exactly,
// with no tolerance.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    // Needs no square root; compare it with a squared distance.
    constexpr float sqrLength() const { return x * x + y * y; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
};

// Floating colour, components 0..1.
struct Color {
    // The default is opaque white.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // From 0xRRGGBBAA.
    static constexpr Color fromRgba(uint32_t v) {
        // The top byte is red: 0xFF8000FF gives r 1, g 128/255, b 0, a 1.
        return {float((v >> 24) & 0xFF) / 255.f, float((v >> 16) & 0xFF) / 255.f, float((v >> 8) & 0xFF) / 255.f,
                float(v & 0xFF) / 255.f};
    }
    static constexpr Color fromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    uint8_t r8() const { return toByte(r); }
    uint8_t g8() const { return toByte(g); }
    uint8_t b8() const { return toByte(b); }
    uint8_t a8() const { return toByte(a); }
    // Clamps first, so out-of-range colours saturate and do not wrap. Rounding to nearest makes
    // 0.5 (127.5) become 128 and returns bytes from fromBytes unchanged.
    static uint8_t toByte(float v) {
        float c = v < 0 ? 0 : (v > 1 ? 1 : v);
        return uint8_t(std::lround(c * 255.f));
    }
};

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // Edges count as inside, so a point on a border shared by two rectangles is in both.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    // Strict comparisons: rectangles that only touch, such as x 0..10 and 10..20, do not overlap.
    constexpr bool overlaps(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    constexpr Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

}  // namespace engine
