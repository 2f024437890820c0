// contact_sheet.cpp -- every level of a set in one picture, drawn by the menu's own preview code.
//
//   contact_sheet --headless --levels FILE --set numSkin=1 --sheet OUT.png
//
// Tiles of 256 x 176 (half the preview), ten a row, each with its number and name below it. Names
// come from the set's <name> elements; the pictures from the same level texts the game plays.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/BrickfireGame.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/services/Image.h"
#include "game/Balance.h"
#include "game/levels/CreateScreen.h"
#include "game/tools/LevelSetLoader.h"
#include "scenes/MainMenu.h"

namespace {

// Draws the preview of each level in a set into one PNG. main keeps the sheet and level paths in
// file-scope strings, adds the scene name to the game's own options and runs the app with
// SheetGame, which registers a scene holding a camera, a CreateScreen and a SheetMaker. The first
// update of SheetMaker does the whole job in one frame and then asks the app to quit. A failure on
// the way goes through fail, which leaves its mark in status for main to return.
constexpr int kTileW = CreateScreen::kPreviewWidth / 2, kTileH = CreateScreen::kPreviewHeight / 2;
constexpr int kLabelH = 26, kGap = 8, kColumns = 10;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Both are set by main before the app runs, since SheetMaker reads them from inside the game loop.
std::string sheetPath, levelsPath;
int status = 0;

// Names come back in document order, so names[k - 1] belongs to level k. A record without a name
// still adds an empty string, which keeps the later ones in step; a file that doesn't load gives
// an empty list.
std::vector<std::string> levelNames(const std::string& file) {
    std::vector<std::string> names;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) return names;
    for (pugi::xml_node r : doc.document_element().children("record")) names.push_back(r.child_value("name"));
    return names;
}

// This returns to its caller, so update has to leave by itself, hence its "return fail(...)".
void fail(const std::string& why) {
    std::fprintf(stderr, "contact_sheet: %s\n", why.c_str());
    status = 1;
    engine::app().quit();
}

class SheetMaker : public engine::Behaviour {
public:
    CreateScreen* screen = nullptr;

    void update() override {
        // Quitting is only a request to the app; the flag keeps a further frame from drawing the
        // sheet again.
        if (done_) return;
        done_ = true;
        LevelSetLoader::loadAllSets();
        screen->fillBlocks();
        int count = Balance::maxLevel;
        if (count < 1) return fail("the level set holds no level");
        std::vector<std::string> names = levelNames(levelsPath);
        if (TTF_WasInit() == 0 && TTF_Init() != 0) return fail(std::string("no SDL_ttf: ") + TTF_GetError());
        TTF_Font* font = TTF_OpenFont(kFont, 15);
        if (!font) return fail(std::string("no font ") + kFont);
        // Rounds up, so a part-filled row counts: 23 levels give (23 + 9) / 10 = 3 rows, 20 give
        // 2.
        int rows = (count + kColumns - 1) / kColumns;
        // Each tile brings one gap and the last term adds the closing one: 10 * (256 + 8) + 8 =
        // 2648 wide, and for 3 rows 3 * (176 + 26 + 8) + 8 = 638 high.
        int w = kColumns * (kTileW + kGap) + kGap, h = rows * (kTileH + kLabelH + kGap) + kGap;
        // RGBA32 means the bytes lie as r, g, b, a in memory on either byte order, which the byte
        // writes below rely on.
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 24, 24, 32, 255));
        for (int k = 1; k <= count; ++k) {
            auto full = screen->setLevel(k);
            if (!full) return fail("no preview of level " + std::to_string(k));
            engine::Image tile = full->scaledBilinear(kTileW, kTileH);
            // Levels count from 1, cells from 0: level 12 is column 1, row 1, so its tile starts
            // at x = 8 + 264 = 272, y = 8 + 210 = 218.
            int x0 = kGap + ((k - 1) % kColumns) * (kTileW + kGap),
                y0 = kGap + ((k - 1) / kColumns) * (kTileH + kLabelH + kGap);
            auto* px = static_cast<uint8_t*>(sheet->pixels);
            for (int y = 0; y < kTileH; ++y)
                for (int x = 0; x < kTileW; ++x) {
                    // The image's rows run from the bottom.
                    const uint8_t* src = &tile.rgb()[size_t(((kTileH - 1 - y) * kTileW + x) * 3)];
                    // Rows are stepped by pitch because a surface may pad them; the source has 3
                    // bytes a pixel, the sheet 4.
                    uint8_t* dst = px + (y0 + y) * sheet->pitch + (x0 + x) * 4;
                    dst[0] = src[0], dst[1] = src[1], dst[2] = src[2], dst[3] = 255;
                }
            std::string label = std::to_string(k) + ". " + (size_t(k - 1) < names.size() ? names[size_t(k - 1)] : "");
            if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{235, 235, 240, 255})) {
                // A long name is cut at the tile's width so that it can't run into its neighbour's
                // label.
                SDL_Rect clip{0, 0, std::min(text->w, kTileW), text->h};
                SDL_Rect at{x0, y0 + kTileH + 3, clip.w, clip.h};
                SDL_BlitSurface(text, &clip, sheet, &at);
                SDL_FreeSurface(text);
            }
        }
        TTF_CloseFont(font);
        // Here fail doesn't end the method: the surface is still freed, and the status it set
        // holds back the success line.
        if (IMG_SavePNG(sheet, sheetPath.c_str()) != 0) fail("cannot write " + sheetPath + ": " + IMG_GetError());
        SDL_FreeSurface(sheet);
        if (status == 0) std::printf("%s: %d levels\n", sheetPath.c_str(), count);
        engine::app().quit();
    }

private:
    bool done_ = false;
};

class SheetGame : public BrickfireGame {
public:
    bool configure(const engine::AppConfig& config, std::string& error) override {
        if (!BrickfireGame::configure(config, error)) return false;
        // The name has to match the one main passes with --scene.
        engine::scenes().registerScene("ContactSheet", [](engine::Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.localPosition = {0, 0, -10};
            cam.addComponent<engine::Camera>();
            auto& o = s.createObject("Sheet");
            auto& screen = o.addComponent<CreateScreen>();
            scenes::setPreviewTiles(screen);
            // The pointer is set while the scene is built, because update uses screen without a
            // check.
            o.addComponent<SheetMaker>().screen = &screen;
        });
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sheet") == 0 && i + 1 < argc) {
            sheetPath = argv[++i];
            continue;
        }
        // No continue here: the option and its file are also passed on, as the game needs them to
        // load the same set.
        if (std::strcmp(argv[i], "--levels") == 0 && i + 1 < argc) levelsPath = argv[i + 1];
        args.push_back(argv[i]);
    }
    if (sheetPath.empty() || levelsPath.empty()) {
        std::fprintf(stderr, "contact_sheet: give --levels FILE and --sheet OUT.png\n");
        return 2;
    }
    args.push_back("--scene");
    args.push_back("ContactSheet");
    engine::AppConfig config = BrickfireGame::defaultConfig();
    std::string error;
    if (!engine::parseCommandLine(int(args.size()), args.data(), config, error)) {
        std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
        return 2;
    }
    SheetGame game;
    engine::App app;
    int run = app.run(config, &game);
    // An error from the app itself comes first; otherwise the result is what fail recorded.
    return run != 0 ? run : status;
}
