// SetColorBlock.cpp -- sprite colour from a colour table.
#include "game/tools/SetColorBlock.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/Balance.h"

void SetColorBlock::setColor() {
    if (numColorBlock < 0 || numColorBlock >= int(Balance::arrColorAll.size())) return;
    auto* renderer = gameObject().getComponent<engine::SpriteRenderer>();
    if (!renderer) return;
    const auto& table = Balance::arrColorAll[size_t(numColorBlock)];
    int scheme = Balance::colorScheme;
    if (scheme < 0 || scheme >= int(table.size())) scheme = 0;
    renderer->color = table[size_t(scheme)];
}
