// CanvasGameOver.cpp -- the game-over canvas: title, count-up, and the way on to the top ten.
#include "game/menu/CanvasGameOver.h"

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Balance.h"
#include "game/menu/MainMenuHub.h"
#include "game/tools/zeroPadded.h"

// Shows the result of a finished game, counts the score up and leads on to the local top ten. Each
// time the guard reports the canvas shown, update starts countUp, which at its end clears the
// continue data and has the menu save. Back presses and the close button both go through the guard
// to setLocalrating. The callbacks bound here are the delayed steps that getResultLogin and
// getResultSend start by name through invoke.
CanvasGameOver::CanvasGameOver() {
    bind("resetEscapeGuard", [this] { guard_.reset(); });
    bind("buttonLoginActive", [this] {
        if (loginButton)
            if (auto* b = loginButton->getComponent<engine::Button>()) b->interactable = true;
        if (sendButton) sendButton->setActive(false);
    });
    bind("buttonSendActive", [this] {
        if (loginButton) loginButton->setActive(false);
        if (sendButton)
            if (auto* b = sendButton->getComponent<engine::Button>()) b->interactable = true;
    });
    bind("showGlobalratingEnd", [this] { showGlobalratingEnd(); });
    bind("closeMessage", [this] {
        if (message) message->setActive(false);
    });
}

bool CanvasGameOver::canvasShown() const {
    auto* c = gameObject().getComponent<engine::Canvas>();
    // An object without a Canvas component counts as shown while it is active in the hierarchy.
    return c ? c->visible() : gameObject().activeInHierarchy();
}

void CanvasGameOver::awake() {
    if (sendButton) sendButton->setActive(false);
    if (loginButton) loginButton->setActive(false);
    if (message) message->setActive(false);
    score = 0;
    // Reaching the last level is not enough: with no life left there, the game still counts as
    // lost.
    bool won = Balance::numLevel >= Balance::maxLevel && Balance::numLives >= 1;
    if (GameWinTitle) GameWinTitle->enabled = won;
    if (GameOverTitle) GameOverTitle->enabled = !won;
    if (scoreTxt) scoreTxt->text = addSymbol(score, kScoreDigits);
}

void CanvasGameOver::update() {
    if (guard_.watch(*this, canvasShown(), kShowGuard)) {
        // Shown again before the last count ended: one count at a time.
        if (countRoutine_) stopRoutine(countRoutine_);
        countRoutine_ = startRoutine(countUp());
    }
    if (EscapeGuard::backHeld() && guard_.clear()) {
        if (canvasMainMenu) canvasMainMenu->setLocalrating();
        guard_.hold(*this, kActionGuard);
    }
}

void CanvasGameOver::setCloseButton() {
    if (guard_.paused() || !canvasShown()) return;
    if (canvasMainMenu) canvasMainMenu->setLocalrating();
}

engine::Routine CanvasGameOver::countUp() {
    countDone_ = false;
    // The step is a tenth of the distance, rounded down and fixed for the whole count. From 0 to
    // 1234 it is 123: ten steps reach 1230, the eleventh overshoots to 1353, and the assignment
    // after the loop sets the exact 1234.
    int step = int((Balance::numScore - score) * 0.1);
    // A distance below 10 would give a step of 0, and the loop would never end.
    if (step < 1) step = 1;
    while (score < Balance::numScore) {
        score += step;
        if (scoreTxt) scoreTxt->text = addSymbol(score, kScoreDigits);
        co_await engine::waitSeconds(kCountStepSeconds);
    }
    score = Balance::numScore;
    if (scoreTxt) scoreTxt->text = addSymbol(score, kScoreDigits);
    // These resets must come before saveVar, as the var record takes its continue fields from
    // them. If the routine is stopped early they do not run; the count started in its place makes
    // up for it.
    Balance::numScoreContinue = 0;
    Balance::numLevelContinue = 0;
    Balance::numLivesContinue = 0;
    Balance::preGameOver = false;
    if (canvasMainMenu) canvasMainMenu->saveVar();
    countDone_ = true;
}

std::string CanvasGameOver::addSymbol(int value, int width) { return zeroPadded(value, width); }

// On failure the login button becomes usable again only after a second, through buttonLoginActive.
void CanvasGameOver::getResultLogin(bool _onLogin) {
    if (_onLogin) {
        if (sendButton) sendButton->setActive(true);
        if (loginButton) loginButton->setActive(false);
    } else {
        invoke("buttonLoginActive", 1.0f);
    }
}

// Both outcomes call showGlobalratingEnd after half a second. Success also hides both buttons and
// shows the message for three seconds; failure makes the send button usable again after one.
void CanvasGameOver::getResultSend(bool _onSend) {
    if (_onSend) {
        if (sendButton) sendButton->setActive(false);
        if (loginButton) loginButton->setActive(false);
        invoke("showGlobalratingEnd", 0.5f);
        if (message) message->setActive(true);
        invoke("closeMessage", 3.0f);
    } else {
        invoke("buttonSendActive", 1.0f);
        invoke("showGlobalratingEnd", 0.5f);
    }
}

void CanvasGameOver::showGlobalratingEnd() {
    if (canvasMainMenu) canvasMainMenu->setGameOverCanvas();
}

void CanvasGameOver::reportState(engine::Json& state) const {
    state["score"] = score;
    state["onCanvas"] = guard_.onCanvas;
    state["countDone"] = countDone_;
    state["won"] = GameWinTitle && GameWinTitle->enabled;
}
