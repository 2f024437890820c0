// Image.cpp -- RGB pixels kept bottom row first; decoding through SDL2_image.
#include "engine/services/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {
// Pictures come from a download; anything larger than this is refused before it is decoded,
// so a small file that claims a huge size cannot make us allocate gigabytes.
constexpr uint32_t kMaxSide = 8192;
// The area limit is tighter than the side limit: 8192 x 2048 is exactly 16777216 pixels and
// passes, while 8192 x 2049 is refused. At 3 bytes a pixel the largest image takes 48 MiB.
constexpr uint64_t kMaxPixels = uint64_t(4096) * 4096;

// PNG and JPEG store numbers high byte first. The casts come before the shifts so that a high byte
// of 0x80 or more is not shifted into the sign bit of an int.
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// The size a PNG or JPEG header claims, or false when the bytes are neither.
bool claimedSize(const std::vector<uint8_t>& b, uint32_t& w, uint32_t& h) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes are the signature (8), the chunk length (4), "IHDR" (4), then width and height
    // (4 each), hence offsets 12, 16 and 20.
    if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
        w = be32(&b[16]);
        h = be32(&b[20]);
        return true;
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        size_t p = 2;
        // Walks the segments until a frame header gives the size. Each turn needs 4 bytes, the
        // marker and its length; data that ends earlier falls through to false.
        while (p + 4 <= b.size()) {
            if (b[p] != 0xFF) return false;
            uint8_t marker = b[p + 1];
            if (marker == 0xFF) {  // fill byte
                ++p;
                continue;
            }
            // These markers stand alone, with no length field after them.
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                p += 2;
                continue;
            }
            uint16_t len = be16(&b[p + 2]);
            if (len < 2) return false;
            // C4, C8 and CC lie within the frame range but do not start a frame, so their bytes
            // must not be read as a size.
            bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // After the marker (2), length (2) and precision (1) come height at 5 and width at
                // 7, so the last byte needed is p + 8.
                if (p + 9 > b.size()) return false;
                h = be16(&b[p + 5]);
                w = be16(&b[p + 7]);
                return true;
            }
            // The length counts its own 2 bytes but not the marker: a segment at 2 with length 16
            // puts the next marker at 20.
            p += 2 + size_t(len);
        }
    }
    return false;
}
}  // namespace

// Negative sizes become 0. The buffer size is computed from width_ and height_, so those members
// must stay declared before rgb_.
Image::Image(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), rgb_(size_t(width_) * size_t(height_) * 3, 0) {}

Image::Image(int width, int height, std::vector<uint8_t> rgb) : Image(width, height) {
    if (rgb.size() == rgb_.size()) rgb_ = std::move(rgb);
}

void Image::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &rgb_[(size_t(y) * size_t(width_) + size_t(x)) * 3];
    p[0] = c.r8();
    p[1] = c.g8();
    p[2] = c.b8();
    ++version_;
}

// The empty test must come first: with a width of 0 the clamp's upper bound would be -1, below its
// lower bound.
Color Image::pixel(int x, int y) const {
    if (empty()) return Color{0, 0, 0, 1};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &rgb_[(size_t(y) * size_t(width_) + size_t(x)) * 3];
    return Color::fromBytes(p[0], p[1], p[2]);
}

void Image::fill(Color c) {
    uint8_t v[3] = {c.r8(), c.g8(), c.b8()};
    for (size_t i = 0; i < rgb_.size(); ++i) rgb_[i] = v[i % 3];
    ++version_;
}

Image Image::scaledBilinear(int newWidth, int newHeight) const {
    Image out(newWidth, newHeight);
    if (out.empty() || empty()) return out;
    // Sample at pixel centres, as a GPU does when it draws a texture into a smaller target;
    // samples past the edge take the edge pixel.
    double sx = double(width_) / out.width_, sy = double(height_) / out.height_;
    for (int y = 0; y < out.height_; ++y) {
        double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, double(height_ - 1));
        int y0 = int(fy), y1 = std::min(y0 + 1, height_ - 1);
        double ty = fy - y0;
        for (int x = 0; x < out.width_; ++x) {
            // Halving a width of 4 gives sx = 2, so x = 0 samples at 0.5 and averages pixels 0 and
            // 1 equally. At the right edge x1 is held to the last column.
            double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, double(width_ - 1));
            int x0 = int(fx), x1 = std::min(x0 + 1, width_ - 1);
            double tx = fx - x0;
            const uint8_t* a = &rgb_[(size_t(y0) * width_ + x0) * 3];
            const uint8_t* b = &rgb_[(size_t(y0) * width_ + x1) * 3];
            const uint8_t* c = &rgb_[(size_t(y1) * width_ + x0) * 3];
            const uint8_t* d = &rgb_[(size_t(y1) * width_ + x1) * 3];
            uint8_t* o = &out.rgb_[(size_t(y) * out.width_ + x) * 3];
            for (int k = 0; k < 3; ++k) {
                double top = a[k] + (b[k] - a[k]) * tx;
                double bottom = c[k] + (d[k] - c[k]) * tx;
                // A blend of bytes with weights from 0 to 1 stays within 0 to 255, so the cast
                // loses nothing.
                o[k] = uint8_t(std::lround(top + (bottom - top) * ty));
            }
        }
    }
    return out;
}

std::optional<Image> Image::decode(const std::vector<uint8_t>& bytes) {
    // SDL takes the length as an int, so a longer buffer could not be passed on.
    if (bytes.size() > size_t(INT32_MAX)) return std::nullopt;
    uint32_t w = 0, h = 0;
    if (!claimedSize(bytes, w, h)) return std::nullopt;
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || uint64_t(w) * h > kMaxPixels) return std::nullopt;

    // The stream reads from `bytes` without copying, so the vector must stay unchanged until
    // loading ends.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return std::nullopt;
    // The 1 makes SDL_image close the stream, also when loading fails.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return std::nullopt;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return std::nullopt;

    Image img(rgb->w, rgb->h);
    SDL_LockSurface(rgb);
    const auto* pixels = static_cast<const uint8_t*>(rgb->pixels);
    // A surface row may be padded: 5 pixels use 15 bytes while the pitch may be 16. Only the pixel
    // bytes are copied, and the source advances by the pitch.
    size_t rowBytes = size_t(rgb->w) * 3;
    // SDL surfaces start with the top row; ours starts with the bottom one.
    for (int row = 0; row < rgb->h; ++row)
        std::memcpy(&img.rgb_[size_t(rgb->h - 1 - row) * rowBytes], pixels + size_t(row) * size_t(rgb->pitch),
                    rowBytes);
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return img;
}

}  // namespace engine
