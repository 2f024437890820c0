// BlockFit.cpp -- block sizing and placing shared by the level builders.
#include "game/levels/BlockFit.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"

namespace {
constexpr float kRows = 22, kColumns = 32;
}

std::optional<BlockFit> fitBlockToScreen(engine::GameObject& block, const engine::Scene& scene, float factor,
                                         bool set) {
    auto* renderer = block.getComponent<engine::SpriteRenderer>();
    if (!renderer || !renderer->sprite) return std::nullopt;
    const engine::Vec2 size = renderer->sprite->worldSize();
    const float ex = size.x * 0.5f, ey = size.y * 0.5f;
    const engine::Camera* camera = scene.mainCamera();
    const float h = camera ? camera->halfHeight : engine::Camera{}.halfHeight;
    BlockFit fit;
    // With h = 5, factor 1, levelScale 2 and a sprite one unit high, the scale is 10 / 22, about
    // 0.45.
    fit.scale = factor * h * Balance::levelScale / (2.0f * ey * kRows);
    // Taken from the width but used for rows as well, so rows meet exactly only when the sprite is
    // square.
    fit.pitch = 2.0f * ex * fit.scale;
    block.localScale = {fit.scale, fit.scale, 0};
    if (set) {
        Balance::sizeBlock = fit.pitch;
        // Half the height the rows leave over, which lifts row 0 to the view's top edge: h = 5 and
        // pitch 0.4 give (10 - 8.8) / 2 = 0.6.
        Balance::gridOffsetY = (2.0f * h - Balance::sizeBlock * kRows) * 0.5f;
    }
    return fit;
}

engine::Vec3 cellPosition(float pitch, int m, int n) {
    const float d = pitch;
    // Column 16 starts at x = 0 and row 0 is the top one; at pitch 0.4 cell (0, 0) centres on x =
    // -6.2, y = 4.2 plus the offset.
    return {d * 0.5f + d * float(m - 16), d * float(11 - n) - d * 0.5f + Balance::gridOffsetY, 0};
}

engine::GameObject* placeBackground(engine::Scene& scene, const std::string& tmpl, engine::GameObject* parent,
                                    const std::function<void(engine::GameObject&)>& resize) {
    engine::GameObject* copy = scene.instantiate(tmpl, parent, {0, 0, 0});
    if (!copy) return nullptr;
    resize(*copy);
    copy->localPosition = {0, Balance::gridOffsetY, 0};
    // Multiplies the one-block scale, so resize has to come first.
    copy->localScale.x *= kColumns;
    copy->localScale.y *= kRows;
    copy->localScale.z = 0;
    copy->name = "backGround";
    return copy;
}
