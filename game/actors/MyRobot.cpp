// MyRobot.cpp -- the robot's hooks that the runner and the bricks call.
#include "game/actors/MyRobot.h"

#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "game/actors/myAI.h"

void MyRobot::awake() { myAIScript = gameObject().getComponent<myAI>(); }

void MyRobot::setDeatch() {
    if (isDeatch) return;
    isDeatch = true;
    onYama = false;
    myYama = nullptr;
}

void MyRobot::setWin() { onWin = true; }

void MyRobot::reportState(engine::Json& state) const {
    state["isDeatch"] = isDeatch;
    state["onYama"] = onYama;
    state["onWin"] = onWin;
    state["onLine"] = onLine;
    state["currentAI"] = currentAI;
}
