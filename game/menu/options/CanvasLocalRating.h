// CanvasLocalRating.h -- the local top ten: entering a finished game's result with its row
// blinking, and the way back to the main menu (or to the options).
#pragma once
#include <array>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/Balance.h"
#include "game/menu/EscapeGuard.h"

namespace engine {
class Text;
}
class MyMenu;

class CanvasLocalRating : public engine::Behaviour {
public:
    static constexpr int kRows = 10;
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr float kShowGuard = 1.0f;
    static constexpr float kActionGuard = 0.5f;

    // Set in the scene.
    std::array<engine::Text*, kRows> name{};   // name_00 .. name_09
    std::array<engine::Text*, kRows> score{};  // score_00 .. score_09
    MyMenu* canvasMainMenu = nullptr;
    // The options controller; told "setOptions" when the rating is left.
    engine::Behaviour* canvasOptions = nullptr;

    CanvasLocalRating();
    void awake() override;
    void update() override;
    void reportState(engine::Json& state) const override;

    void setCloseButton();
    void outResultat();

    // Inserts (score, name) into the best-first table: stable ascending sort of the eleven pairs,
    // reversed, first ten kept. A tie goes above the older entries of its score.
    static void insertResult(Balance::TopNames& names, Balance::TopScores& scores, int newScore,
                             const std::string& newName);
    // The first row from the top holding that name and score, or kRows.
    static int findRow(const Balance::TopNames& names, const Balance::TopScores& scores, int rowScore,
                       const std::string& rowName);

    int numLine = kRows;  // the blinking row, kRows for none

private:
    void showTable();
    void leave();
    engine::Routine flash();
    bool canvasShown() const;

    EscapeGuard guard_;
    bool entered_ = false;  // this visit's result is in the table
};
