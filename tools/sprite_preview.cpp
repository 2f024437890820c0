// sprite_preview.cpp -- renders the sheets of sprite files to one scaled PNG, for looking at art.
//
//   sprite_preview OUT.png FILE.sprite... [--scale N] [--bg RRGGBB] [--tint RRGGBB]
//
// Each sheet is one row, its frames side by side; with --tint every pixel but the "fixed" ones is
// multiplied by that colour, as a SpriteRenderer's colour does in the game.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/services/Resources.h"

namespace {

// Turns sprite files into one enlarged picture. main reads the options, parses each file into a
// shared SpriteLibrary and collects the frames of its sheets as rows. It then goes over the rows
// twice, first to measure the image and then, after laying down a checkered background, to tint
// and blend each frame into place. Both passes have to use the same spacing, or the drawing would
// leave the surface.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

// Takes six hex digits with or without a leading #: "303040" gives 48, 48, 64. Short forms aren't
// widened, so "fff" gives 0, 15, 255. Alpha stays at 255.
Rgba parseHex(const std::string& s) {
    Rgba c;
    unsigned v = unsigned(std::strtoul(s.c_str() + (s[0] == '#' ? 1 : 0), nullptr, 16));
    c.r = int((v >> 16) & 0xFF);
    c.g = int((v >> 8) & 0xFF);
    c.b = int(v & 0xFF);
    return c;
}

int usage() {
    std::fprintf(stderr, "usage: sprite_preview OUT.png FILE.sprite... [--scale N] [--bg RRGGBB] [--tint RRGGBB]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::vector<std::string> files;
    int scale = 6;
    Rgba bg = parseHex("303040"), tint = parseHex("ffffff");
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--scale" && i + 1 < argc)
            scale = std::atoi(argv[++i]);
        else if (a == "--bg" && i + 1 < argc)
            bg = parseHex(argv[++i]);
        else if (a == "--tint" && i + 1 < argc)
            tint = parseHex(argv[++i]);
        else if (out.empty())
            out = a;
        else
            files.push_back(a);
    }
    // atoi gives 0 for text that is no number, so a bad scale ends here too, before it is used as
    // a divisor in the checker.
    if (out.empty() || files.empty() || scale < 1) return usage();

    engine::Resources resources(engine::Resources::defaultRoot());
    engine::SpriteLibrary library(resources);
    std::vector<std::vector<engine::SpriteRef>> rows;
    for (const auto& path : files) {
        std::ifstream in(path);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        // With no slash in the path find_last_of gives npos, and npos + 1 wraps to 0, so the whole
        // path is the name.
        std::string name = path.substr(path.find_last_of('/') + 1);
        std::vector<std::string> errors;
        library.parse(text.str(), name, errors);
        // Parse errors are printed but don't stop the run; the sheets the library does hold are
        // still drawn.
        for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        // Drops the 7 characters of ".sprite". Sheets are named base/..., and as the library is
        // shared by all the files, the prefix test picks out this file's own.
        std::string base = name.substr(0, name.size() - 7);
        for (auto& sheet : library.sheetNames())
            if (sheet.rfind(base + "/", 0) == 0) rows.push_back(library.frames(sheet));
    }

    const int gap = 2;
    int width = gap, height = gap;
    for (auto& row : rows) {
        int w = gap, h = 0;
        for (auto& f : row) {
            // The space after a frame grows with the scale, the outer margin doesn't: two frames
            // 16 wide at scale 6 need 2 + 2 * (96 + 12) = 218.
            w += f->width * scale + gap * scale;
            h = std::max(h, f->height * scale);
        }
        // The widest row sets the width, while heights add up, each row being as high as its
        // tallest frame.
        width = std::max(width, w);
        height += h + gap * scale;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return 1;
    auto* px = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = px + y * surface->pitch + x * 4;
            // A faint checker shows which pixels are transparent.
            bool odd = ((x / (scale * 4)) + (y / (scale * 4))) % 2;
            // Squares are 4 sprite pixels wide, 24 image pixels at scale 6; the min keeps a bright
            // background from wrapping past 255.
            p[0] = uint8_t(std::min(255, bg.r + (odd ? 10 : 0)));
            p[1] = uint8_t(std::min(255, bg.g + (odd ? 10 : 0)));
            p[2] = uint8_t(std::min(255, bg.b + (odd ? 10 : 0)));
            p[3] = 255;
        }
    int y0 = gap;
    for (auto& row : rows) {
        int x0 = gap, h = 0;
        for (auto& f : row) {
            for (int y = 0; y < f->height; ++y)
                for (int x = 0; x < f->width; ++x) {
                    // Pixels are packed with red in the top byte and alpha in the lowest.
                    uint32_t c = f->rgba[size_t(y * f->width + x)];
                    int a = int(c & 0xFF);
                    // Skipping clear pixels leaves the checker visible through them.
                    if (!a) continue;
                    // "fixed" pixels keep their colour under the tint, as in the game.
                    const bool fixed = f->fixedPart && (f->fixedPart->rgba[size_t(y * f->width + x)] & 0xFF);
                    // White is the neutral tint, since c * 255 / 255 gives c back. Otherwise a
                    // channel of 200 under a tint of 128 becomes 200 * 128 / 255 = 100.
                    const Rgba k = fixed ? Rgba{255, 255, 255, 255} : tint;
                    int r = int(c >> 24) * k.r / 255, g = int((c >> 16) & 0xFF) * k.g / 255,
                        b = int((c >> 8) & 0xFF) * k.b / 255;
                    // One sprite pixel fills a block of scale x scale image pixels, with no
                    // smoothing.
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx) {
                            uint8_t* p = px + (y0 + y * scale + sy) * surface->pitch + (x0 + x * scale + sx) * 4;
                            // Mixes by alpha over what is already there: 100 at alpha 128 over 48
                            // gives (12800 + 6096) / 255 = 74. The surface's own alpha stays 255,
                            // so the picture is opaque.
                            p[0] = uint8_t((r * a + p[0] * (255 - a)) / 255);
                            p[1] = uint8_t((g * a + p[1] * (255 - a)) / 255);
                            p[2] = uint8_t((b * a + p[2] * (255 - a)) / 255);
                        }
                }
            // Same steps as in the measuring pass; h again ends as the tallest frame, so shorter
            // frames line up along the top of the row.
            x0 += f->width * scale + gap * scale;
            h = std::max(h, f->height * scale);
        }
        y0 += h + gap * scale;
    }
    int rc = IMG_SavePNG(surface, out.c_str()) == 0 ? 0 : 1;
    if (rc) std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return rc;
}
