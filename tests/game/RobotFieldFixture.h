// RobotFieldFixture.h -- the runner tests' hand-built field with real robots: a robot object as the
// template builds it (collider, skin child with sprite and animator, check point in front, RobotBrain
// and Robot), at the geometry of the game scene.
#pragma once
#include "tests/game/PlayerFieldFixture.h"

#include "game/actors/RobotBrain.h"

class RobotField : public PlayerField {
protected:
    int robots_ = 0;

    Robot& robotAt(engine::Vec3 at, int group = 1) {
        auto& o = scene().createObject("robot_" + std::to_string(robots_++));
        o.tag = "enemy";
        o.localPosition = at;
        o.localScale = {kCell, kCell, kCell};
        o.addComponent<engine::BoxCollider>(engine::Vec2{0.6f, 0.9f});
        auto& skin = scene().createObject("skinObject", &o);
        skin.addComponent<engine::SpriteRenderer>();
        skin.addComponent<engine::Animator>();
        auto& cp = scene().createObject("checkPoint", &o);
        cp.localPosition = {0.8f, 0, 0};
        auto& brain = o.addComponent<RobotBrain>();
        brain.AIGroup = group;
        brain.cast = &cast;
        auto& r = o.addComponent<Robot>();
        r.skinObject = &skin;
        r.checkPoint = &cp;
        r.cast = &cast;
        cast.robots.push_back(&r);
        scene().awakeNew();
        return r;
    }
    Robot& robotAt(int m, int n, int group = 1) { return robotAt(centre(m, n), group); }

    static RobotBrain& ai(Robot& r) { return *r.gameObject().getComponent<RobotBrain>(); }
    static engine::Vec3 where(const Robot& r) { return r.gameObject().worldPosition(); }
    static grid::Cell cellOf(const Robot& r) {
        return grid::cellOf(where(r).xy(), Balance::sizeBlock, Balance::gridOffsetY);
    }
    // The runner stands still unless told otherwise.
    void idle(float seconds) { run("stop", seconds); }
};
