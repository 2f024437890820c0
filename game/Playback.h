// Playback.h -- a level played by its recorded solution in the game scene: the menu's demo (robots
// on, after the menu has stood idle) and the way through a level offered in the pause window after
// three deaths on it (robots off). Both play as the recording did, through the same input path as a
// headless script, and leave the game state as they found it.
#pragma once
#include <optional>
#include <string>

#include "engine/app/Script.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
}  // namespace engine

class Playback : public engine::Behaviour {
public:
    // Levels the demo takes in turn; early ones, whose solutions rarely meet a robot at once.
    static constexpr int kDemoLevels[] = {1, 2, 3, 4, 5};
    // Deaths on the same level in one game before the pause window offers the way through.
    static constexpr int kDeathsBeforeShowing = 3;
    // Solutions are a few kilobytes; anything past this is not one.
    static constexpr size_t kMaxSolutionBytes = 256 * 1024;

    // Set in the scene: the banner over the play field while a playback runs.
    engine::Canvas* canvasBanner = nullptr;

    struct Solution {
        engine::Script script;
        uint64_t seed = 1;  // the seed it was recorded with
    };
    // The recorded solution of a shipped level, parsed; nothing and a message when it is missing,
    // too large or not a script.
    static std::optional<Solution> loadSolution(int level, std::string& error);
    // The seed named on a solution's first line ("... --seed N ..."), 1 when it names none.
    static uint64_t seedOf(const std::string& solution);

    // From the main menu: plays the next demo level; false (and nothing done) when no demo level
    // has a usable solution.
    static bool startDemo();
    // From the pause window: whether it offers the way through now, and the way itself.
    static bool wayThroughOffered();
    static void startWayThrough();
    // Whether the scene plays a recording rather than the player.
    static bool playing();
    // The recording reached its end in the game (death, the level done): back to where it came from.
    static void finish();
    // The program ends during a playback: the state it found goes back, so the last save keeps the
    // player's game and settings rather than the recording's.
    static void putBackForExit();

    void awake() override;
    void update() override;
    void reportState(engine::Json& state) const override;
};
