// CanvasLocalRating.cpp -- the local top ten.
#include "game/menu/options/CanvasLocalRating.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/menu/CanvasGameOver.h"
#include "game/menu/MyMenu.h"

CanvasLocalRating::CanvasLocalRating() {
    bind("resetPausaEscape", [this] { guard_.reset(); });
    bind("outResultat", [this] { outResultat(); });
}

bool CanvasLocalRating::canvasShown() const {
    auto* c = gameObject().getComponent<engine::Canvas>();
    return c ? c->visible() : gameObject().activeInHierarchy();
}

void CanvasLocalRating::awake() { showTable(); }

void CanvasLocalRating::showTable() {
    for (int i = 0; i < kRows; ++i) {
        if (name[size_t(i)]) name[size_t(i)]->text = Balance::nameTopLocal[size_t(i)];
        if (score[size_t(i)])
            score[size_t(i)]->text = CanvasGameOver::addSymbol(Balance::valueTopLocal[size_t(i)], 7);
    }
}

void CanvasLocalRating::update() {
    bool shown = canvasShown();
    if (shown && !guard_.onCanvas) invoke("outResultat", 0.f);
    guard_.watch(*this, shown, kShowGuard);
    if (EscapeGuard::backHeld() && guard_.clear()) leave();
}

void CanvasLocalRating::setCloseButton() {
    if (guard_.paused() || !canvasShown()) return;
    leave();
}

void CanvasLocalRating::leave() {
    if (canvasOptions) canvasOptions->call("setOptions");
    if (canvasMainMenu) {
        Balance::onGameOver = false;
        Balance::onWinner = false;
        Balance::numLives = 0;
        Balance::numScore = 0;
        Balance::numLevel = 1;
        canvasMainMenu->setExittoMainMenu();
    }
    guard_.hold(*this, kActionGuard);
}

void CanvasLocalRating::outResultat() {
    // Shown twice in one visit (hidden and shown again), a result must not enter twice.
    if (!(Balance::onGameOver || Balance::onWinner) || entered_) return;
    entered_ = true;
    insertResult(Balance::nameTopLocal, Balance::valueTopLocal, Balance::numScore, Balance::namePlayer);
    showTable();
    numLine = findRow(Balance::nameTopLocal, Balance::valueTopLocal, Balance::numScore, Balance::namePlayer);
    if (numLine < kRows) startRoutine(flash());
}

void CanvasLocalRating::insertResult(Balance::TopNames& names, Balance::TopScores& scores, int newScore,
                                     const std::string& newName) {
    std::vector<std::pair<int, std::string>> rows;
    for (int i = 0; i < kRows; ++i) rows.emplace_back(scores[size_t(i)], names[size_t(i)]);
    rows.emplace_back(newScore, newName);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::reverse(rows.begin(), rows.end());
    for (int i = 0; i < kRows; ++i) {
        scores[size_t(i)] = rows[size_t(i)].first;
        names[size_t(i)] = rows[size_t(i)].second;
    }
}

int CanvasLocalRating::findRow(const Balance::TopNames& names, const Balance::TopScores& scores, int rowScore,
                               const std::string& rowName) {
    for (int i = 0; i < kRows; ++i)
        if (names[size_t(i)] == rowName && scores[size_t(i)] == rowScore) return i;
    return kRows;
}

engine::Routine CanvasLocalRating::flash() {
    bool visible = true;
    while (canvasShown()) {
        if (auto* n = name[size_t(numLine)]) n->enabled = visible;
        if (auto* s = score[size_t(numLine)]) s->enabled = visible;
        visible = !visible;
        co_await engine::waitSeconds(kBlinkSeconds);
    }
    // Closed in its dark half: the row must not stay hidden for the next showing.
    if (auto* n = name[size_t(numLine)]) n->enabled = true;
    if (auto* s = score[size_t(numLine)]) s->enabled = true;
}

void CanvasLocalRating::reportState(engine::Json& state) const {
    state["numLine"] = numLine;
    state["onCanvas"] = guard_.onCanvas;
}
