// Brick.cpp -- a brick's hole: opened by a burn, closed Balance::holeOpenTime seconds later.
#include "game/actors/Brick.h"

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/actors/AnimParams.h"
#include "game/actors/Chest.h"
#include "game/actors/GridCell.h"
#include "game/actors/Robot.h"
#include "game/actors/Runner.h"
#include "game/actors/effects/Effects.h"

namespace {

// Runs one brick through its cycle from whole to burnt and back, with named timers started by
// setHole. The hole is kept in two places that must agree: the level grid, which reads Empty while
// it is open, and the box collider, which is on only during that time. setAnimation, setColor and
// restoreHoleAnim change the look alone; restoreHole deals with whoever is inside and then closes
// the cell. Meanwhile robotInHole switches the cell between Concrete and Empty. Colours come from
// the current scheme's column, or column 0 if the scheme is out of range.
engine::Color schemeColor(const Balance::ColorTable& table) {
    int k = Balance::colorScheme;
    if (k < 0 || k >= int(table.size())) k = 0;
    return table[size_t(k)];
}

}  // namespace

// setHole and setAnimation start their timers by these names, so a name changed here must change
// in the invoke calls too.
Brick::Brick() {
    bind("setAnimation", [this] { setAnimation(); });
    bind("setColor", [this] { setColor(); });
    bind("restoreHoleAnim", [this] { restoreHoleAnim(); });
    bind("restoreHole", [this] { restoreHole(); });
    bind("resetHoleOpening", [this] { resetHoleOpening(); });
}

void Brick::awake() {
    animator = gameObject().getComponent<engine::Animator>();
    if (animator) animator->enabled = false;
    // A whole brick has no collider in play: robots find holes by their colliders.
    if (auto* c = gameObject().getComponent<engine::BoxCollider>()) c->setEnabled(false);
}

int Brick::checkBorder(int _m, int _n) const {
    return grid::readCell(Balance::arrayLevel, _m, _n, grid::kOthersLeftEdge);
}

// The cell is stored because restoreHole and robotInHole need it long after this call. Grid and
// collider open at once, while the animation follows two frame times later. With a holeOpenTime of
// 8, the closing animation would start at 7.5 s and the hole close at 8 s.
void Brick::setHole(int _m, int _n, Runner* _obj) {
    m = _m;
    n = _n;
    obj = _obj;
    Runner::setArrayData(m, n, cell::Empty);
    if (auto* c = gameObject().getComponent<engine::BoxCollider>()) c->setEnabled(true);
    if (animator) animator->enabled = true;
    invoke("setAnimation", 2 * engine::clock().deltaTime());
    invoke("restoreHoleAnim", Balance::holeOpenTime - 0.5f);
    invoke("restoreHole", Balance::holeOpenTime);
    holeShutting = false;
    holeOpening = true;
    inHole = true;
    invoke("resetHoleOpening", 0.25f);
    fx::brickBurnt(*this);
}

// Skin 2 starts in arrColor_0 and setColor moves it to arrColor_3 after 0.15 s; other skins keep
// arrColor_4 until the hole closes.
void Brick::setAnimation() {
    if (animator) animator->setBool(animParam::inHole, true);
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>())
        r->color = schemeColor(Balance::numSkin == 2 ? Balance::arrColor_0 : Balance::arrColor_4);
    invoke("setColor", 0.15f);
}

void Brick::setColor() {
    if (Balance::numSkin != 2) return;
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->color = schemeColor(Balance::arrColor_3);
}

void Brick::restoreHoleAnim() {
    // The closing animation starts half a second before the hole closes.
    if (!Balance::offAnimation && animator) animator->setBool(animParam::inHole, false);
}

void Brick::restoreHole() {
    // Once the level has ended, holes stay open.
    if (Balance::offAnimation) return;
    const float sb = Balance::sizeBlock;
    const engine::Vec3 p = gameObject().worldPosition();
    for (auto* o : engine::physics::overlapBox(scene(), p.xy(), {0.5f * sb, 0.5f * sb})) {
        if (o == &gameObject()) continue;
        if (o->tag == "runner") {
            if (auto* runner = o->getComponent<Runner>()) runner->setDeath(true);
        } else if (o->tag == "chest") {
            // A solid cell at n - 1 leaves no room for the chest there, so it is reset instead of
            // being lifted by one block.
            if (grid::isSolid(checkBorder(m, n - 1))) {
                if (auto* chestActor = o->getComponent<Chest>()) chestActor->resetPosition();
            } else {
                o->setWorldPosition({p.x, p.y + sb, 0});  // onto the closed brick
            }
        } else if (o->tag == "enemy") {
            if (auto* robot = o->getComponent<Robot>()) {
                robot->heldHole = this;
                robot->setDeath();
            }
        }
    }
    if (auto* c = gameObject().getComponent<engine::BoxCollider>()) c->setEnabled(false);
    // Written after the loop, so the closed state overrides whatever the deaths above did to this
    // hole's flag or cell.
    holeHasRobot = false;
    Runner::setArrayData(m, n, cell::Brick);
    holeShutting = true;
    inHole = false;
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->color = schemeColor(Balance::arrColor_0);
}

// Once the hole has shut, a late call changes only the flag; writing Empty then would reopen a
// closed brick in the grid.
Brick* Brick::robotInHole(bool set) {
    // A caught robot is walked over like concrete.
    if (!holeShutting) Runner::setArrayData(m, n, set ? cell::Concrete : cell::Empty);
    holeHasRobot = set;
    return this;
}

void Brick::reportState(engine::Json& state) const {
    state["m"] = m;
    state["n"] = n;
    state["inHole"] = inHole;
    state["holeShutting"] = holeShutting;
    state["holeOpening"] = holeOpening;
    state["holeHasRobot"] = holeHasRobot;
}
