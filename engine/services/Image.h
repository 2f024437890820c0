// Image.h -- RGB images made at run time (level previews, downloaded pictures).
// Pixel (0, 0) is the BOTTOM-left corner, as texture code on the game side expects.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height);  // black
    // Pixels as rgb() gives them (3 bytes a pixel, rows from the bottom); black when the size differs.
    Image(int width, int height, std::vector<uint8_t> rgb);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    void setPixel(int x, int y, Color c);  // outside the image: ignored
    Color pixel(int x, int y) const;  // outside: clamped to the edge
    void fill(Color c);
    // A copy scaled to the new size with bilinear filtering.
    Image scaledBilinear(int newWidth, int newHeight) const;
    // PNG or JPEG bytes; nothing when they do not decode.
    static std::optional<Image> decode(const std::vector<uint8_t>& bytes);

    const std::vector<uint8_t>& rgb() const { return rgb_; }  // 3 bytes a pixel, rows from the bottom
    // Grows with every change, so a texture made from the image knows when to refresh.
    uint64_t version() const { return version_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgb_;
    uint64_t version_ = 1;
};

}  // namespace engine
