// CanvasLocalRating.h -- the local top ten: entering a finished game's result with its row
// blinking, and the way back to the main menu (or to the options).
#pragma once
#include <array>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/Balance.h"
#include "game/menu/EscapeGuard.h"

namespace engine {
class GameObject;
class Selectable;
class Text;
}  // namespace engine
class MainMenuHub;

class CanvasLocalRating : public engine::Behaviour {
public:
    static constexpr int kRows = 10;
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr float kShowGuard = 1.0f;
    static constexpr float kActionGuard = 0.5f;

    // Set in the scene.
    std::array<engine::Text*, kRows> name{};  // name_00 .. name_09
    std::array<engine::Text*, kRows> score{};  // score_00 .. score_09
    MainMenuHub* canvasMainMenu = nullptr;
    // The options controller; told "setOptions" when the rating is left.
    engine::Behaviour* canvasOptions = nullptr;
    // Name entry, asked for when a result first enters the table: typed on a keyboard or put
    // together on the letter grid (pad and finger). Hidden until then.
    engine::GameObject* namePanel = nullptr;
    engine::Text* nameText = nullptr;
    engine::GameObject* closeButton = nullptr;  // hidden while the name is entered
    engine::Selectable* firstKey = nullptr;  // takes the focus when the grid opens

    CanvasLocalRating();
    void awake() override;
    void update() override;
    void reportState(engine::Json& state) const override;

    void setCloseButton();
    void showResults();

    // The letter grid's keys and a keyboard's typing: text keeps only the name's characters.
    void typeName(const std::string& text);
    void eraseName();
    // Takes the name (the default one when nothing was typed), saves it and enters the result.
    void confirmName();
    bool enteringName() const { return entering_; }
    const std::string& typedName() const { return typed_; }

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
    void openNameEntry();
    void enterResult();
    void handleTyping();
    engine::Routine flash();
    bool canvasShown() const;

    EscapeGuard guard_;
    bool entered_ = false;  // this visit's result is in the table
    bool entering_ = false;  // the name entry is open
    std::string typed_;
};
