// GridBody.h -- what the runner and a robot share of moving on the level grid: the cell and the
// neighbourhood read at the start of a frame, the refusals of a one-frame move, the alignment
// decisions and turning round. Each body keeps its own frame, its own align routine and the few
// places where the two differ (order of the turn in a move, what clears onAlign).
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/actors/AnimParams.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class GridBody : public engine::Behaviour {
public:
    // Set in the template: the marker in front of the body, and the child with sprite and animator.
    engine::GameObject* checkPoint = nullptr;
    engine::GameObject* skinObject = nullptr;
    engine::Animator* animator = nullptr;

    // Grid movement state, recomputed at the start of every live frame.
    float speed = 0;  // world units per second
    float dX = 0, dY = 0;  // offset inside the cell, 0..1
    int m = 0, n = 0;  // cell column and row
    float v = 0, h = 0;  // wanted direction, up and right positive
    bool m_FacingRight = true;
    int pointArea[3][3] = {};  // level-grid codes around the body, [row][column]
    int pointArea_6[3][3] = {};  // trap-grid codes around the body
    bool onLadder = false, onFly = false, onChain = false;
    bool onFlyChain = false;  // just let go of a chain: no horizontal alignment
    bool onAlign = false;  // an align routine runs (a robot that has won keeps it set)
    bool pauseRevert = false;  // just turned round: no horizontal step
    engine::Vec3 moveDirection{0, 0, 0};

protected:
    GridBody();

    // Reverse the facing (mirrors the sprite and moves the check point to the other side);
    // ignored while falling.
    void Flip();
    // The trap-grid code at (_m, _n); every trap-grid reader walls off the cell above column 0.
    int checkBorder_6(int _m, int _n) const;
    // m, n, dX, dY of the current position and both neighbourhoods; the level grid is read with
    // the given left edge (the runner's reader differs from the others').
    void readNeighbourhood(int levelLeftEdge);
    // The refusal tests of a one-frame move along vec, in their order; look is 2.6 steps.
    bool moveRefused(engine::Vec3 vec, float look) const;
    // On or below the row's centre line (or on a ladder) and more than 0.2 of a cell over
    // supporting ground in the next column: held up by it.
    bool overGroundBeside() const;
    // An accepted move: the animator floats, the translation and moveDirection.
    void applyMove(engine::Vec3 vec, float step);
    // Onto the centre line of row n - dn / column m - dm: nothing on the line or while aligning
    // (a column also not just after letting go of a chain); the body's align routine when far
    // and asked for, else placed at once. True when it was placed at once.
    bool alignRow(bool set, int dn);
    bool alignColumn(bool set, int dm);
    virtual engine::Routine alignRoutine(bool horizontal, float target) = 0;

    // Cell, position, wanted direction, facing and stance, for the dump.
    void reportGrid(engine::Json& state) const;

    void animBool(engine::AnimatorParameter p, bool value);
    void animFloat(engine::AnimatorParameter p, float value);
    engine::Vec3 position() const;
    void setPosition(engine::Vec3 p);

    // Neighbourhood by name, from pointArea.
    int above() const { return pointArea[0][1]; }
    int upLeft() const { return pointArea[0][0]; }
    int upRight() const { return pointArea[0][2]; }
    int left() const { return pointArea[1][0]; }
    int own() const { return pointArea[1][1]; }
    int right() const { return pointArea[1][2]; }
    int below() const { return pointArea[2][1]; }
    int belowLeft() const { return pointArea[2][0]; }
    int belowRight() const { return pointArea[2][2]; }
};
