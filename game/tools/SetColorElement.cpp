// SetColorElement.cpp -- themed elements take the current scheme's colour of their group.
#include "game/tools/SetColorElement.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"

engine::Color SetColorElement::schemeColor(const std::array<engine::Color, 6>& table) {
    int k = Balance::colorScheme;
    if (k < 0 || k >= int(table.size())) k = 0;
    return table[size_t(k)];
}

void SetColorElement::colorElement(engine::GameObject* obj, engine::Color color) {
    if (!obj) return;
    for (auto* t : obj->getComponents<engine::Text>()) t->color = color;
    for (auto* i : obj->getComponents<engine::UIImage>()) i->color = color;
}

void SetColorElement::setColors() {
    auto paint = [](auto& group, const Balance::ColorTable& table) {
        engine::Color c = schemeColor(table);
        for (auto* obj : group) colorElement(obj, c);
    };
    paint(arrObjtext, Balance::arrColor_5);
    paint(chestObjects, Balance::arrColor_1);
    paint(backdropObjects, Balance::arrColor_0);
    paint(backgroundObjects, Balance::arrColor_6);
    paint(arrObjRob, Balance::arrColor_2);
    if (brick) brick->color = schemeColor(Balance::arrColor_6);
}
