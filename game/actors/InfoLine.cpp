// InfoLine.cpp -- the status line and its score count-up.
#include "game/actors/InfoLine.h"

#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/Balance.h"
#include "game/tools/SceneTexts.h"
#include "game/tools/zeroPadded.h"

namespace {
// Shows score, lives, level and BigFire charges taken from Balance. Each frame update compares
// them with the values last shown and calls setOutText on a difference; that redraws the texts
// and, for a changed score, starts countUp. While the count runs the score still differs, so
// setOutText is called again every frame, and runAnimation stops it from starting a second count.
constexpr float kCountStepSeconds = 0.01f;
}

InfoLine::InfoLine() {}

void InfoLine::awake() {
    setShow(false);
    score = Balance::numScore;
    showScore();
    // Must be read before setOutText recolours this same text, or the colour for available charges
    // would be lost.
    if (bigfText) numBigFireColorTrue = bigfText->color;
    if (bigfTextGray) numBigFireColorFalse = bigfTextGray->color;
}

void InfoLine::update() {
    if (score != Balance::numScore || lives != Balance::numLives || bigf != Balance::numBigFire ||
        level != Balance::numLevel)
        setOutText();
}

void InfoLine::setShow(bool _set) {
    if (_set) setOutText();
    engine::GameObject& self = gameObject();
    self.localPosition.z = _set ? kShownZ : kHiddenZ;
    // The line is a canvas: depth alone does not hide UI, so the canvas follows the depth.
    if (auto* canvas = self.getComponent<engine::Canvas>()) canvas->shown = _set;
}

std::string InfoLine::addSymbol(int res, int num) { return zeroPadded(res, num); }

void InfoLine::showScore() {
    if (scoreText) scoreText->text = addSymbol(score, 7);
}

void InfoLine::setOutText() {
    if (Balance::onTest) {
        if (livesText) livesText->text = "01";
        if (bigfText) bigfText->text = addSymbol(Balance::numBigFire, 2);
        if (levelText) levelText->text = "001";
        if (scoreText) scoreText->text = gameText("TEST_SCORE");
        return;
    }
    if (livesText) livesText->text = addSymbol(Balance::numLives, 2);
    if (levelText) levelText->text = addSymbol(Balance::numLevel, 3);
    if (bigfText) {
        const bool available = Balance::onBigFire && Balance::numBigFire > 0;
        bigfText->text = available ? addSymbol(Balance::numBigFire, 2) : "00";
        bigfText->color = available ? numBigFireColorTrue : numBigFireColorFalse;
    }
    lives = Balance::numLives;
    bigf = Balance::numBigFire;
    level = Balance::numLevel;
    if (score != Balance::numScore && !runAnimation) setAnimation();
}

void InfoLine::setAnimation() { startRoutine(countUp()); }

engine::Routine InfoLine::countUp() {
    runAnimation = true;
    const int d = Balance::numScore - score;
    // A gain of 2000 climbs by 80 in 25 steps, a gain of 500 by 50 in 10.
    int step = int(d > 999 ? double(d) * 0.04 : double(d) * 0.1);
    // A difference below 10 would give a step of 0 and the count would never end.
    if (step < 1) step = 1;
    // The target is read again on each pass, so points won meanwhile lengthen this count at the
    // same step.
    while (score < Balance::numScore) {
        score += step;
        showScore();
        co_await engine::waitSeconds(kCountStepSeconds);
    }
    // The last step can overshoot: a gain of 1234 climbs by 49 and reaches 1274 after 26 steps, so
    // the exact score is set here. A lowered score skips the loop and is shown at once.
    score = Balance::numScore;
    showScore();
    runAnimation = false;
}

void InfoLine::reportState(engine::Json& state) const {
    state["score"] = score;
    state["lives"] = lives;
    state["bigf"] = bigf;
    state["level"] = level;
    state["runAnimation"] = runAnimation;
    state["shown"] = gameObject().localPosition.z == kShownZ;
}
