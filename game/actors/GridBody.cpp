// GridBody.cpp -- the grid primitives the runner and the robots share.
#include "game/actors/GridBody.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/Balance.h"
#include "game/actors/GridCell.h"

using engine::Vec3;

// Reads the level and trap grids around a body, tests and applies its one-frame moves, and brings
// it onto row or column centre lines. readNeighbourhood must run first in a frame, because the
// move tests and alignments work from the cell, offsets and codes it stores. moveRefused is asked
// before applyMove, which does no checks itself. The onAlign flag keeps a second alignment from
// starting while one runs.
GridBody::GridBody() {
    bind("resetPauseRevert", [this] { pauseRevert = false; });
}

void GridBody::animBool(engine::AnimatorParameter p, bool value) {
    if (animator) animator->setBool(p, value);
}
void GridBody::animFloat(engine::AnimatorParameter p, float value) {
    if (animator) animator->setFloat(p, value);
}

Vec3 GridBody::position() const { return gameObject().worldPosition(); }
void GridBody::setPosition(Vec3 p) { gameObject().setWorldPosition(p); }

int GridBody::checkBorder_6(int _m, int _n) const {
    return grid::readCell(Balance::arrayLevel_6, _m, _n, grid::kOthersLeftEdge);
}

// Later moves in the same frame do not refresh these values, so decisions keep referring to the
// cell where the body stood when this was called.
void GridBody::readNeighbourhood(int levelLeftEdge) {
    const grid::Cell c = grid::cellOf(position().xy(), Balance::sizeBlock, Balance::gridOffsetY);
    m = c.m;
    n = c.n;
    dX = c.dX;
    dY = c.dY;
    grid::fillArea(pointArea, Balance::arrayLevel, m, n, levelLeftEdge);
    grid::fillArea(pointArea_6, Balance::arrayLevel_6, m, n, grid::kOthersLeftEdge);
}

bool GridBody::moveRefused(Vec3 vec, float look) const {
    const bool up = grid::sameDirection(vec, grid::kUp);
    const bool down = grid::sameDirection(vec, grid::kDown);
    // dY grows downward, so adding look predicts the fall: over brick, dY 0.45 with look 0.06
    // gives 0.51 and the move is refused before the centre line is crossed.
    if (onFly && dY + look > 0.5f &&
        (grid::isSupporting(below()) || (grid::isSupporting(belowRight()) && dX > 0.7f) ||
         (grid::isSupporting(belowLeft()) && dX < 0.3f)))
        return true;  // landing
    if (down && onLadder && grid::isSolid(below()) && dY + look > 0.5f) return true;  // foot of a ladder on ground
    if (up && onLadder && grid::isSolid(above()) && dY + look < 0.5f) return true;  // ceiling over a ladder
    // Top of a ladder: stop on the centre line of the empty cell above.
    return up && own() == cell::Empty && below() == cell::Ladder && dY - look <= 0.5f;
}

bool GridBody::overGroundBeside() const {
    return (dY >= 0.5f || onLadder) &&
           ((grid::isSupporting(belowRight()) && dX > 0.7f) || (grid::isSupporting(belowLeft()) && dX < 0.3f));
}

void GridBody::applyMove(Vec3 vec, float step) {
    animFloat(animParam::speed, std::fabs(h));
    animFloat(animParam::speedV, std::fabs(v));
    setPosition(position() + vec * step);
    moveDirection = vec;
}

bool GridBody::alignRow(bool set, int dn) {
    // The exact comparison works because dY is rounded to 3 decimals: 0.4998 is stored as 0.5.
    if (dY == 0.5f || onAlign) return false;
    const float sb = Balance::sizeBlock;
    // A dn of 1 aims at the row above. With block size 1, offset 0, n = 20 and dn = 0 the target
    // is -9.5.
    const float target = Balance::gridOffsetY + float(11 - n + dn) * sb - sb / 2;
    const Vec3 p = position();
    if (std::fabs(target - p.y) > 0.05f && set) {
        // Set before the start because the routine clears the flag when it ends; the other order
        // could leave it set after a routine that finishes at once.
        onAlign = true;
        startRoutine(alignRoutine(false, target));
        return false;
    }
    setPosition({p.x, target, 0});
    return true;
}

bool GridBody::alignColumn(bool set, int dm) {
    if (dX == 0.5f || onFlyChain || onAlign) return false;
    const float target = grid::columnCentreX(m - dm, Balance::sizeBlock);
    const Vec3 p = position();
    if (std::fabs(target - p.x) > 0.05f && set) {
        onAlign = true;
        startRoutine(alignRoutine(true, target));
        return false;
    }
    setPosition({target, p.y, 0});
    return true;
}

void GridBody::reportGrid(engine::Json& state) const {
    const Vec3 p = position();
    state["m"] = m;
    state["n"] = n;
    state["dX"] = dX;
    state["dY"] = dY;
    state["x"] = p.x;
    state["y"] = p.y;
    state["v"] = v;
    state["h"] = h;
    state["facingRight"] = m_FacingRight;
    state["onFly"] = onFly;
    state["onChain"] = onChain;
    state["onLadder"] = onLadder;
    state["onAlign"] = onAlign;
}

void GridBody::Flip() {
    if (onFly) return;
    m_FacingRight = !m_FacingRight;
    gameObject().localScale.x = -gameObject().localScale.x;
    // A second turn within the pause still mirrors the body but starts no new timer, so the pause
    // runs from the first turn.
    if (!pauseRevert) {
        pauseRevert = true;
        invoke("resetPauseRevert", 0.05f);
    }
}
