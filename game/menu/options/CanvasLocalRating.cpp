// CanvasLocalRating.cpp -- the local top ten.
#include "game/menu/options/CanvasLocalRating.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/editor/UserTopTen.h"
#include "game/loadsave/RecordText.h"
#include "game/menu/CanvasGameOver.h"
#include "game/menu/MainMenuHub.h"

// Shows the local top table and enters the result of a finished game into it. When the canvas
// appears, update() queues showResults(), which either enters the result directly or first opens
// name entry if an unnamed player has earned a row. Name entry ends in confirmName(), and both
// paths meet in enterResult(), which saves the table and blinks the new row. The tables, the score
// and the player's name are shared through Balance, so leave() clears the game's values only after
// the result has been handled.
CanvasLocalRating::CanvasLocalRating() {
    bind("resetEscapeGuard", [this] { guard_.reset(); });
    bind("showResults", [this] { showResults(); });
}

// The canvas decides when there is one; an object without a canvas counts as shown while it is
// active in the hierarchy.
bool CanvasLocalRating::canvasShown() const {
    auto* c = gameObject().getComponent<engine::Canvas>();
    return c ? c->visible() : gameObject().activeInHierarchy();
}

void CanvasLocalRating::awake() {
    if (namePanel) namePanel->setActive(false);
    showTable();
}

void CanvasLocalRating::showTable() {
    for (int i = 0; i < kRows; ++i) {
        if (name[size_t(i)]) name[size_t(i)]->text = Balance::nameTopLocal[size_t(i)];
        if (score[size_t(i)]) score[size_t(i)]->text = CanvasGameOver::addSymbol(Balance::valueTopLocal[size_t(i)], 7);
    }
}

void CanvasLocalRating::update() {
    bool shown = canvasShown();
    // Tested before watch() is given the new state, so that the change from hidden to shown can
    // still be seen.
    if (shown && !guard_.onCanvas) invoke("showResults", 0.f);
    guard_.watch(*this, shown, kShowGuard);
    if (entering_) {
        // While hidden, an open name entry stays open but takes no keys.
        if (shown) handleTyping();
        return;  // Escape and back must not leave before the result is in
    }
    if (EscapeGuard::backHeld() && guard_.clear()) leave();
}

void CanvasLocalRating::handleTyping() {
    if (!engine::services().input || !engine::services().ui) return;
    auto& in = engine::input();
    if (!in.textTyped().empty()) {
        // A keyboard typist: Enter and Space must not also press a grid key.
        engine::ui().setFocus(scene(), nullptr);
        // Text goes in before the Enter check below, so a letter and Enter arriving in one frame
        // both count.
        typeName(in.textTyped());
    }
    if (in.keyPressed(SDL_SCANCODE_BACKSPACE) || in.padPressed(SDL_CONTROLLER_BUTTON_B)) eraseName();
    // With a grid key focused, Enter presses that key instead.
    bool enter = in.keyPressed(SDL_SCANCODE_RETURN) || in.keyPressed(SDL_SCANCODE_KP_ENTER);
    if ((enter && !engine::ui().focused(scene())) || in.padPressed(SDL_CONTROLLER_BUTTON_START)) confirmName();
}

void CanvasLocalRating::typeName(const std::string& text) {
    if (!entering_) return;
    // The joined name is cleaned as a whole, not just the new part. The "_" is a cursor for the
    // label and never enters typed_.
    typed_ = RecordText::cleanName(typed_ + text);
    if (nameText) nameText->text = typed_ + "_";
}

void CanvasLocalRating::eraseName() {
    if (!entering_ || typed_.empty()) return;
    // Back over the UTF-8 continuation bytes to the start of the last character.
    size_t end = typed_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(typed_[end]) & 0xC0) == 0x80) --end;
    // For "aé", bytes 61 C3 A9, end moves from 2 back to 1, and the erase leaves "a" instead of
    // half a character.
    typed_.erase(end);
    if (nameText) nameText->text = typed_ + "_";
}

// The close button is hidden until confirmName() brings it back, so the screen cannot be closed
// with the result still waiting.
void CanvasLocalRating::openNameEntry() {
    entering_ = true;
    typed_.clear();
    if (nameText) nameText->text = std::string(1, '_');
    if (namePanel) namePanel->setActive(true);
    if (closeButton) closeButton->setActive(false);
    if (engine::services().input) engine::input().setTextInputWanted(true);
    if (firstKey && engine::services().ui) engine::ui().setFocus(scene(), firstKey);
}

void CanvasLocalRating::confirmName() {
    if (!entering_) return;
    // Cleared first, so a second confirm returns at the top and cannot enter the result twice.
    entering_ = false;
    // Only blanks typed count as nothing: the default name goes in, and is asked for next time.
    std::string name = typed_;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    // If only blanks were typed, isNamePlayer stays false and namePlayer keeps its value, which
    // enterResult() then uses.
    if (!name.empty()) {
        Balance::namePlayer = name;
        Balance::isNamePlayer = true;
    }
    if (engine::services().input) engine::input().setTextInputWanted(false);
    if (namePanel) namePanel->setActive(false);
    // The button has to be active again before it is given the focus that was on the name panel.
    if (closeButton) closeButton->setActive(true);
    if (closeButton && engine::services().ui)
        if (auto* s = closeButton->getComponent<engine::Selectable>()) engine::ui().setFocus(scene(), s);
    // The count-up saved the var record before there was a name.
    if (canvasMainMenu && Balance::isNamePlayer) canvasMainMenu->saveVar();
    enterResult();
}

void CanvasLocalRating::setCloseButton() {
    if (guard_.paused() || !canvasShown()) return;
    leave();
}

// The table is swapped out before showTable(), so the rows show what Balance holds afterwards. The
// game's flags and counters are reset before the main menu is told to take over.
void CanvasLocalRating::leave() {
    UserTopTen::swapOut();
    showTable();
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

void CanvasLocalRating::showResults() {
    // Shown twice in one visit (hidden and shown again), a result must not enter twice.
    if (!(Balance::onGameOver || Balance::onWinner) || entered_) return;
    // Set before the name is asked for, so hiding and showing the canvas during entry does not
    // start a second pass.
    entered_ = true;
    // A user set's game enters its own table, never the shipped set's.
    if (!Balance::levelSetName.empty()) UserTopTen::swapIn(Balance::levelSetName);
    if (!Balance::isNamePlayer) {
        // A trial on copies: the real tables stay untouched until the name is known. If the score
        // would not reach a row, no name is asked for.
        auto names = Balance::nameTopLocal;
        auto scores = Balance::valueTopLocal;
        insertResult(names, scores, Balance::numScore, Balance::namePlayer);
        if (findRow(names, scores, Balance::numScore, Balance::namePlayer) < kRows) {
            openNameEntry();
            return;
        }
    }
    enterResult();
}

void CanvasLocalRating::enterResult() {
    // The table writes every name in capitals.
    const std::string name = RecordText::upperName(Balance::namePlayer);
    // The same capitalized name goes into the table and into the search below; searching with the
    // name as typed could miss the row.
    insertResult(Balance::nameTopLocal, Balance::valueTopLocal, Balance::numScore, name);
    UserTopTen::save();
    showTable();
    numLine = findRow(Balance::nameTopLocal, Balance::valueTopLocal, Balance::numScore, name);
    // A result that fell off the end gives kRows, which is no valid index, so flash() must not
    // start then.
    if (numLine < kRows) startRoutine(flash());
}

// The new row is appended last, sorted upwards with ties kept in order, then reversed, so it lands
// above older rows of equal score. Adding 300 to 500, 300, 200 gives 500, new 300, old 300, 200.
// One row more than fits is sorted, and the lowest is dropped.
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

// Returns the first row where both name and score match, or kRows when there is none.
int CanvasLocalRating::findRow(const Balance::TopNames& names, const Balance::TopScores& scores, int rowScore,
                               const std::string& rowName) {
    for (int i = 0; i < kRows; ++i)
        if (names[size_t(i)] == rowName && scores[size_t(i)] == rowScore) return i;
    return kRows;
}

// Runs until the canvas is hidden, waiting kBlinkSeconds between changes. It needs numLine to be a
// valid row for its whole run.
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
    state["enteringName"] = entering_;
    state["typedName"] = typed_;
    state["onCanvas"] = guard_.onCanvas;
}
