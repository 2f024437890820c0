// ColorTheme.cpp -- a colour-scheme swatch of the options screen.
#include "game/menu/options/ColorTheme.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"

ColorTheme::ColorTheme() {
    bind("startPause", [this] { startPause(); });
}

void ColorTheme::start() {
    if (chosenFrame) chosenFrame->setActive(numColor == Balance::colorScheme);
    invoke("startPause", kStartPause);
}

void ColorTheme::startPause() {
    // The swatch shows its own scheme, whatever the current one is.
    int k = numColor >= 0 && numColor < 6 ? numColor : 0;
    auto paint = [k](engine::UIImage* img, const Balance::ColorTable& table) {
        if (img) img->color = table[size_t(k)];
    };
    for (auto* img : {bl_1, bl_2, bl_3, bl_4, bl_5}) paint(img, Balance::arrColor_0);
    paint(bl_6, Balance::arrColor_1);
    paint(bl_7, Balance::arrColor_4);
    paint(bl_8, Balance::arrColor_4);
    paint(bl_9, Balance::arrColor_2);
}

void ColorTheme::setColor() {
    Balance::colorScheme = numColor;
    // Previews are drawn in the scheme's colours; they are made again on demand.
    Balance::arrTextureLevel.clear();
    engine::scenes().load("002_Options");
}
