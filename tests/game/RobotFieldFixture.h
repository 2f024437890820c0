// RobotFieldFixture.h -- the runner tests' hand-built field with real robots: a robot object as the
// template builds it (collider, skin child with sprite and animator, check point in front, myAI
// and MyRobot), at the geometry of the game scene.
#pragma once
#include "tests/game/PlayerFieldFixture.h"

#include "game/actors/myAI.h"

class RobotField : public PlayerField {
protected:
    int robots_ = 0;

    MyRobot& robotAt(engine::Vec3 at, int group = 1) {
        auto& o = scene().createObject("myEnemy_" + std::to_string(robots_++));
        o.tag = "enemy";
        o.localPosition = at;
        o.localScale = {kCell, kCell, kCell};
        o.addComponent<engine::BoxCollider>(engine::Vec2{0.6f, 0.9f});
        auto& skin = scene().createObject("mySkin", &o);
        skin.addComponent<engine::SpriteRenderer>();
        skin.addComponent<engine::Animator>();
        auto& cp = scene().createObject("checkPoint", &o);
        cp.localPosition = {0.8f, 0, 0};
        o.addComponent<myAI>().AIGroup = group;
        auto& r = o.addComponent<MyRobot>();
        r.mySkin = &skin;
        r.checkPoint = &cp;
        scene().awakeNew();
        return r;
    }
    MyRobot& robotAt(int m, int n, int group = 1) { return robotAt(centre(m, n), group); }

    static myAI& ai(MyRobot& r) { return *r.gameObject().getComponent<myAI>(); }
    static engine::Vec3 where(const MyRobot& r) { return r.gameObject().worldPosition(); }
    static grid::Cell cellOf(const MyRobot& r) {
        return grid::cellOf(where(r).xy(), Balance::sizeBlock, Balance::deltaSdvig);
    }
    // The runner stands still unless told otherwise.
    void idle(float seconds) { run("stop", seconds); }
};
