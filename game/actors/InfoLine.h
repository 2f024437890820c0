// InfoLine.h -- the status line of the game scene: score, lives, level and BigFire charges.
// The score on display climbs to the real one in small fast steps.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

class InfoLine : public engine::Behaviour {
public:
    // Set in the scene. bigfTextGray only lends its colour: BigFire unavailable.
    engine::Text* scoreText = nullptr;
    engine::Text* livesText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* bigfText = nullptr;
    engine::Text* bigfTextGray = nullptr;

    // The values last shown; score is the value on display while it counts up.
    int score = 0, lives = 0, bigf = 0, level = 0;
    engine::Color numBigFireColorTrue{1, 1, 1, 1};
    engine::Color numBigFireColorFalse{0.5f, 0.5f, 0.5f, 1};
    bool runAnimation = false;

    InfoLine();
    void awake() override;
    void update() override;

    // true: redraw and bring the line to depth 15 (seen); false: send it to depth -25 (unseen).
    void setShow(bool _set);
    // `res` in decimal with "0" in front until it is `num` characters long.
    static std::string addSymbol(int res, int num);
    void setOutText();
    // Starts the count-up routine.
    void setAnimation();

    void reportState(engine::Json& state) const override;

    static constexpr float kShownZ = 15, kHiddenZ = -25;

private:
    engine::Routine countUp();
    void showScore();
};
