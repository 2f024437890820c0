// MyKirpich.cpp -- a brick's hole: opened by a burn, closed Balance::pauseProval seconds later.
#include "game/actors/MyKirpich.h"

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
#include "game/actors/GridCell.h"
#include "game/actors/MyKlad.h"
#include "game/actors/MyPlayer.h"
#include "game/actors/MyRobot.h"
#include "game/actors/effects/Effects.h"

namespace {

// A scheme outside the table falls back to its first colour.
engine::Color schemeColor(const Balance::ColorTable& table) {
    int k = Balance::colorSheme;
    if (k < 0 || k >= int(table.size())) k = 0;
    return table[size_t(k)];
}

}  // namespace

// The timers in setYama and setAnimation find these methods by name, so the strings must stay the
// same in both places.
MyKirpich::MyKirpich() {
    bind("setAnimation", [this] { setAnimation(); });
    bind("setColor", [this] { setColor(); });
    bind("restoreYamaAnim", [this] { restoreYamaAnim(); });
    bind("restoreYama", [this] { restoreYama(); });
    bind("resetYamaCreate", [this] { resetYamaCreate(); });
}

void MyKirpich::awake() {
    myAnimator = gameObject().getComponent<engine::Animator>();
    if (myAnimator) myAnimator->enabled = false;
    // A whole brick has no collider in play: robots find holes by their colliders.
    if (auto* c = gameObject().getComponent<engine::BoxCollider>()) c->setEnabled(false);
}

int MyKirpich::checkBorder(int _m, int _n) const {
    return grid::readCell(Balance::arrayLevel, _m, _n, grid::kOthersLeftEdge);
}

// Opens the hole at once in the grid and lets timers do the rest. With pauseProval at 5, the
// closing animation starts at 4.5 s and restoreYama fills the cell at 5 s.
void MyKirpich::setYama(int _m, int _n, MyPlayer* _obj) {
    m = _m;
    n = _n;
    obj = _obj;
    MyPlayer::setArrayData(m, n, cell::Empty);
    if (auto* c = gameObject().getComponent<engine::BoxCollider>()) c->setEnabled(true);
    if (myAnimator) myAnimator->enabled = true;
    invoke("setAnimation", 2 * engine::clock().deltaTime());
    invoke("restoreYamaAnim", Balance::pauseProval - 0.5f);
    invoke("restoreYama", Balance::pauseProval);
    onYamaClose = false;
    // MyPlayer::chekProval reads this flag to hold a runner for a moment above a hole that has
    // just opened.
    onYamaCreate = true;
    onYama = true;
    invoke("resetYamaCreate", 0.25f);
    fx::brickBurnt(*this);
}

// With skin 2 the brick takes its arrColor_0 colour here and changes to arrColor_3 in setColor
// 0.15 s later; with another skin it keeps arrColor_4 until the hole closes.
void MyKirpich::setAnimation() {
    if (myAnimator) myAnimator->setBool(animParam::onYama, true);
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>())
        r->color = schemeColor(Balance::numSkin == 2 ? Balance::arrColor_0 : Balance::arrColor_4);
    invoke("setColor", 0.15f);
}

void MyKirpich::setColor() {
    if (Balance::numSkin != 2) return;
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->color = schemeColor(Balance::arrColor_3);
}

void MyKirpich::restoreYamaAnim() {
    // The closing animation starts half a second before the hole closes.
    if (!Balance::offAnimation && myAnimator) myAnimator->setBool(animParam::onYama, false);
}

// Deals with whoever is inside first and only then turns the cell back into brick. The order
// matters: robotOnYama can still write the cell while onYamaClose is false, so the brick code has
// to be written after the robots have been handled.
void MyKirpich::restoreYama() {
    // Once the level has ended, holes stay open.
    if (Balance::offAnimation) return;
    const float sb = Balance::sizeBlock;
    const engine::Vec3 p = gameObject().worldPosition();
    for (auto* o : engine::physics::overlapBox(scene(), p.xy(), {0.5f * sb, 0.5f * sb})) {
        if (o == &gameObject()) continue;
        if (o->tag == "myplayer") {
            if (auto* runner = o->getComponent<MyPlayer>()) runner->setDeatch(true);
        } else if (o->tag == "klad") {
            // A chest is lifted onto the brick only if the cell above can hold it. Under brick or
            // concrete it goes back to the place where the level put it.
            if (grid::isSolid(checkBorder(m, n - 1))) {
                if (auto* klad = o->getComponent<MyKlad>()) klad->resetPosition();
            } else {
                o->setWorldPosition({p.x, p.y + sb, 0});  // onto the closed brick
            }
        } else if (o->tag == "enemy") {
            if (auto* robot = o->getComponent<MyRobot>()) {
                // Assigned before setDeatch, so the robot already knows its hole when its death
                // begins.
                robot->myYama = this;
                robot->setDeatch();
            }
        }
    }
    if (auto* c = gameObject().getComponent<engine::BoxCollider>()) c->setEnabled(false);
    onYamaRobot = false;
    MyPlayer::setArrayData(m, n, cell::Brick);
    onYamaClose = true;
    onYama = false;
    // Both skins return to arrColor_0, whatever colour the open hole had.
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->color = schemeColor(Balance::arrColor_0);
}

// Once the hole has closed only the flag changes; a robot reported as gone too late must not empty
// a cell that is brick again.
MyKirpich* MyKirpich::robotOnYama(bool set) {
    // A caught robot is walked over like concrete.
    if (!onYamaClose) MyPlayer::setArrayData(m, n, set ? cell::Concrete : cell::Empty);
    onYamaRobot = set;
    return this;
}

void MyKirpich::reportState(engine::Json& state) const {
    state["m"] = m;
    state["n"] = n;
    state["onYama"] = onYama;
    state["onYamaClose"] = onYamaClose;
    state["onYamaCreate"] = onYamaCreate;
    state["onYamaRobot"] = onYamaRobot;
}
