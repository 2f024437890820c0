// Playback.cpp -- the demo and the way through a level.
#include "game/Playback.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/services/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/Balance.h"
#include "game/BalanceSnapshot.h"
#include "game/editor/LevelSetInPlay.h"
#include "game/tools/zeroPadded.h"

namespace {

// What the playback puts back when it ends: the menu as it stood before the demo, or the attempt
// as it stood when its scene opened. Both outlive the scenes they were taken in.
std::optional<BalanceSnapshot>& savedState() {
    static std::optional<BalanceSnapshot> state;
    return state;
}
// The state at the start of the attempt in play, for the way through.
std::optional<BalanceSnapshot>& attemptStart() {
    static std::optional<BalanceSnapshot> state;
    return state;
}

// The rules a solution was recorded under; the look (skin, colours, controls) stays the player's.
void recordedRules(bool robots) {
    Balance::onAI = robots;
    Balance::onSlowMode = false;
    Balance::chestOnTrapFromSide = false;
    Balance::onFireUnderEnemy = true;
    Balance::bigFire99 = false;
    Balance::lives99 = false;
    Balance::onTutorial = false;
    Balance::onTest = false;
    Balance::onGameOver = false;
    Balance::onWinner = false;
    Balance::preGameOver = false;
}

}  // namespace

bool Playback::playing() { return Balance::onDemo || Balance::onReplay; }

uint64_t Playback::seedOf(const std::string& solution) {
    const std::string first = solution.substr(0, solution.find('\n'));
    const auto at = first.find("--seed ");
    if (at == std::string::npos) return 1;
    uint64_t seed = 0;
    size_t digits = 0;
    for (size_t i = at + 7; i < first.size() && std::isdigit(static_cast<unsigned char>(first[i])) && digits < 19;
         ++i, ++digits)
        seed = seed * 10 + uint64_t(first[i] - '0');
    return digits ? seed : 1;
}

std::optional<Playback::Solution> Playback::loadSolution(int level, std::string& error) {
    if (!engine::services().resources) {
        error = "no resources";
        return std::nullopt;
    }
    const auto file = engine::services().resources->root() / "solutions" / ("level_" + zeroPadded(level, 3) + ".txt");
    std::string why;
    auto text = engine::readFileCapped(file, kMaxSolutionBytes, why);
    if (!text) {
        error = "the solution " + file.string() + " " + why;
        return std::nullopt;
    }
    auto script = engine::Script::parse(*text, why);
    if (!script) {
        error = "the solution " + file.string() + ": " + why;
        return std::nullopt;
    }
    return Solution{std::move(*script), seedOf(*text)};
}

bool Playback::startDemo() {
    const int count = int(std::size(kDemoLevels));
    for (int tries = 0; tries < count; ++tries) {
        const int index = (Balance::numDemo + tries) % count;
        std::string error;
        if (!loadSolution(kDemoLevels[index], error)) {
            engine::Log::warning("no demo of level " + std::to_string(kDemoLevels[index]) + ": " + error);
            continue;
        }
        savedState() = BalanceSnapshot::take();
        Balance::numDemo = (index + 1) % count;
        recordedRules(true);
        // The solutions are the shipped set's; a user set chosen on the menu waits (the snapshot
        // puts it back).
        if (LevelSetInPlay::userInPlay()) {
            Balance::levelsArray = Balance::levelsArrayMain;
            Balance::levelsArrayMain.clear();
            Balance::levelSetName.clear();
            Balance::maxLevel = int(Balance::levelsArray.size()) - 1;
        }
        // A demo is a game of its own, from the first life and no score.
        Balance::numScore = 0;
        Balance::numLives = Balance::numLivesStart;
        Balance::onDemo = true;
        Balance::numLevel = kDemoLevels[index];
        Balance::setReset();
        engine::scenes().load("003_Game");
        return true;
    }
    return false;
}

bool Playback::wayThroughOffered() {
    // Only the shipped set has recorded solutions, under its own level numbers.
    if (Balance::onTutorial || Balance::onTest || playing() || LevelSetInPlay::userInPlay()) return false;
    if (Balance::deathsOnLevel != Balance::numLevel || Balance::deathCount < kDeathsBeforeShowing) return false;
    std::string error;
    return loadSolution(Balance::numLevel, error).has_value();
}

void Playback::startWayThrough() {
    if (!wayThroughOffered() || !attemptStart()) return;
    savedState() = *attemptStart();
    recordedRules(false);
    Balance::onReplay = true;
    Balance::setReset();
    engine::scenes().load("003_Game");
}

void Playback::finish() {
    const bool demo = Balance::onDemo;
    if (engine::services().app) engine::app().stopReplay();
    const int nextDemo = Balance::numDemo;
    if (savedState()) savedState()->restore();
    savedState().reset();
    Balance::onDemo = false;
    Balance::onReplay = false;
    if (demo) {
        Balance::numDemo = nextDemo;
        engine::scenes().load("001_MainMenu");
    } else {
        // The attempt starts again as it stood when its scene opened.
        Balance::setReset();
        engine::scenes().load("003_Game");
    }
}

void Playback::putBackForExit() {
    if (!playing()) return;
    if (savedState()) savedState()->restore();
    savedState().reset();
    Balance::onDemo = false;
    Balance::onReplay = false;
}

void Playback::awake() {
    if (canvasBanner) canvasBanner->enabled = playing();
    if (!playing()) {
        attemptStart() = BalanceSnapshot::take();
        return;
    }
    std::string error;
    auto solution = loadSolution(Balance::numLevel, error);
    if (!solution || !engine::services().app) {
        engine::Log::warning("the recorded way through level " + std::to_string(Balance::numLevel) +
                             " cannot play: " + error);
        finish();
        return;
    }
    // The seed its first line names: robots then move as they did for that seed, every time.
    engine::random().seed(solution->seed);
    engine::app().startReplay(std::move(solution->script));
}

void Playback::update() {
    if (!playing() || !engine::services().app) return;
    engine::App& app = engine::app();
    const engine::Input& outside = app.outsideInput();
    // The demo gives way to any input at all; the way through to the pause and back keys, or a touch.
    const bool leave =
        Balance::onDemo
            ? outside.anyPressed()
            : outside.escapeHeld() || outside.cancelHeld() || outside.padPressed(SDL_CONTROLLER_BUTTON_START) ||
                  std::any_of(outside.touches().begin(), outside.touches().end(),
                              [](const engine::Touch& t) { return t.phase == engine::Touch::Phase::Began; });
    if (leave || app.replayEnded()) finish();
}

void Playback::reportState(engine::Json& state) const {
    state["playing"] = playing();
    state["demo"] = Balance::onDemo;
    state["replay"] = Balance::onReplay;
}
