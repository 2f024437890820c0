// CreateTestLevel.cpp -- the preview level of the controls editor.
#include "game/levels/CreateTestLevel.h"

#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/control/custom/CanvasManager.h"
#include "game/levels/BlockFit.h"
#include "game/levels/CellCode.h"
#include "game/levels/CreateLevel.h"
#include "game/levels/LevelString.h"

namespace {
// Used directly as an index into Balance::levelsArray, so createLV needs at least two entries
// there and passes over slot 0.
constexpr int kPreviewLevel = 1;
}

CreateTestLevel::CreateTestLevel() {
    // start() invokes this by name, so the two strings must stay the same.
    bind("startPause", [this] { startPause(); });
}

void CreateTestLevel::start() { invoke("startPause", 0.5f); }

void CreateTestLevel::startPause() { createLV(); }

// Builds each cell from the level text, terrain first and shadow tile second, then the background.
// When the level cannot be read nothing is built, but the canvas manager is still started.
void CreateTestLevel::createLV() {
    std::string error;
    std::optional<LevelString::Cells> cells;
    const auto& list = Balance::levelsArray;
    if (size_t(kPreviewLevel) >= list.size())
        error = "the level set is empty";
    else
        cells = LevelString::read(list[size_t(kPreviewLevel)], error);
    if (!cells) {
        // The editor works without its backdrop.
        engine::Log::info("Error loading level " + std::to_string(kPreviewLevel) + ": " + error);
    } else {
        // Only bricks differ by skin here. With a skin other than 1 or 2 the pointer is null and
        // brick cells get just their shadow tile.
        const std::string* brick = Balance::numSkin == 1 ? &block_1 : Balance::numSkin == 2 ? &block_1_m : nullptr;
        for (int n = 0; n < numHeight; ++n) {
            for (int m = 0; m < numWidth; ++m) {
                const int c = cells->codeAt(m, n);
                if (c == cell::Brick && brick)
                    createBlock(*brick, m, n, cell::Brick);
                else if (c == cell::Ladder)
                    createBlock(block_2, m, n, cell::Ladder);
                else if (c == cell::Concrete)
                    createBlock(block_3, m, n, cell::Concrete);
                else if (c == cell::Chain)
                    createBlock(block_4, m, n, cell::Chain);
                else if (c == cell::Trap) {
                    createBlock(block_6, m, n, cell::Trap);
                    createBlock(block_6_up, m, n, cell::Trap);
                }
                // The shadow gets the same name as the terrain block of its cell, so that name
                // alone does not tell the two apart.
                if (auto* shadow = createBlock(block_fon, m, n, kShadowType)) {
                    shadowObject.push_back(shadow);
                    shadow->name = CreateLevel::blockName(m, n);
                }
            }
        }
        setBackground();
    }
    if (canvasManager) canvasManager->setStart();
}

engine::GameObject* CreateTestLevel::createBlock(const std::string& obj, int _m, int _n, int type) {
    engine::GameObject* copy = scene().instantiate(obj, parentLevels, {0, 0, 0});
    if (!copy) return nullptr;
    // Must come before the position is set: this call updates deltaPosition, and the first block
    // would otherwise be placed with a pitch of 0.
    resizeBlockToScreen(copy, true);
    copy->localPosition = cellPosition(deltaPosition, _m, _n);
    if (type <= cell::Chain) copy->name = CreateLevel::blockName(_m, _n);
    return copy;
}

void CreateTestLevel::resizeBlockToScreen(engine::GameObject* _block, bool set) {
    // No play-field factor here: the editor scales the level's root instead.
    const std::optional<BlockFit> fit = fitBlockToScreen(*_block, scene(), 1, set);
    // Without a fit the block takes Balance::setScale if that is positive, else the scale of the
    // last block that did fit (1 at first); deltaPosition keeps its earlier value.
    if (!fit) {
        const float s = Balance::setScale > 0 ? Balance::setScale : lastScale_;
        _block->localScale = {s, s, s};
        return;
    }
    lastScale_ = fit->scale;
    deltaPosition = fit->pitch;
}

void CreateTestLevel::setBackground() {
    auto resize = [this](engine::GameObject& b) { resizeBlockToScreen(&b, false); };
    placeBackground(scene(), block_fon, parentLevels, resize);
}

// Acts on the tiles createLV has collected, so a call before the level is laid out changes
// nothing.
void CreateTestLevel::setShadowObject(bool _set) {
    for (auto* s : shadowObject)
        if (s) s->setActive(_set);
}

void CreateTestLevel::reportState(engine::Json& state) const {
    state["shadowTiles"] = int(shadowObject.size());
    // The first tile speaks for the rest, since setShadowObject switches them together.
    state["shadowShown"] = !shadowObject.empty() && shadowObject.front()->activeSelf();
    state["deltaPosition"] = deltaPosition;
}
