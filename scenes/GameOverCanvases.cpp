// GameOverCanvases.cpp -- the game-over and top-ten canvases: a framed panel each, with large
// buttons, coloured by the scheme.
#include "scenes/GameOverCanvases.h"

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/menu/CanvasGameOver.h"
#include "game/menu/options/CanvasLocalRating.h"
#include "game/tools/SceneTexts.h"
#include "game/tools/SetColorElement.h"
#include "scenes/kit/Builder.h"

namespace {

using namespace engine;
using namespace scenes::kit::ui;

// Alpha 0.9 lets a tenth of whatever lies behind the panel show through.
constexpr Color kPanel = {0.04f, 0.03f, 0.06f, 0.9f};

// A dark panel in the middle, its frame in the floor colour group.
GameObject& framedPanel(scenes::kit::Builder& b, GameObject& canvasObj, const std::string& name, Vec2 size) {
    auto& p = panel(b.scene, canvasObj, name, {0.5f, 0.5f}, {0, 0}, size, kPanel);
    auto& f = frame(b.scene, p.gameObject(), name + "Frame", 6, {});
    // The frame is a parent object with the bars as its children, so the bars go into the colour
    // group one by one; adding the parent alone would not list them.
    for (auto* bar : f.children()) SetColorElement::add(b.colors.backdropObjects, bar);
    // Callers get the panel, not the frame, so what they add is placed relative to the panel's
    // edges.
    return p.gameObject();
}

// Declared ahead because buildRating calls it and the definition comes further down.
void buildNameEntry(scenes::kit::Builder& b, GameObject& canvasObj, CanvasLocalRating& rating);

// Shared by the main menu and the options scene. The two differ in the caption of the close button
// and in `options`, which is null when the main menu builds the canvas.
CanvasLocalRating& buildRating(scenes::kit::Builder& b, MainMenuHub* menu, Behaviour* options,
                               const std::string& closeCaption) {
    Scene& scene = b.scene;
    auto& canvasObj = canvas(scene, "CanvasLocalRating", scenes::kGameOverSortOrder);
    // Only the Canvas component is switched off; the object is not deactivated here.
    canvasObj.getComponent<Canvas>()->enabled = false;
    auto& box = framedPanel(b, canvasObj, "RatingPanel", {780, 680});
    b.text(box, "RatingTitle", menuText("TOP_TEN"), {0.5f, 1}, {0, -14}, {700, 70}, 56);

    auto& rating = canvasObj.addComponent<CanvasLocalRating>();
    // Rows go down from `top` in steps of `rowH`: row 0 is at -92, row 3 at -92 - 3 * 42 = -218.
    const float rowH = 42, top = -92;
    for (int i = 0; i < CanvasLocalRating::kRows; ++i) {
        // Object names count from zero and the printed rank from one: i = 3 gives "name_03" beside
        // "4.".
        std::string n = "0" + std::to_string(i);
        float y = top - rowH * float(i);
        // The stripe runs under the rank, the name and the score alike.
        if (i % 2 == 0) panel(scene, box, "RatingRow_" + n, {0.5f, 1}, {0, y}, {740, rowH}, {1, 1, 1, 0.06f});
        auto& rank = label(scene, box, "Rank_" + n, std::to_string(i + 1) + ".", {0.5f, 1}, {-300, y}, {80, rowH}, 32,
                           TextAnchor::MiddleRight);
        rank.color = {1, 1, 1, 0.7f};
        // The name and score texts start empty. The rating keeps a pointer to each under the row's
        // index, so its arrays need kRows slots.
        rating.name[size_t(i)] =
            &b.text(box, "name_" + n, "", {0.5f, 1}, {-40, y}, {420, rowH}, 34, TextAnchor::MiddleLeft);
        rating.score[size_t(i)] =
            &b.text(box, "score_" + n, "", {0.5f, 1}, {250, y}, {220, rowH}, 34, TextAnchor::MiddleRight);
    }
    auto& close = b.brick(box, "RatingClose", closeCaption, {0.5f, 0}, {0, 24}, {360, 96}, 44);
    rating.canvasMainMenu = menu;
    rating.canvasOptions = options;
    // The handler holds a reference to the component, so the component must stay at its address
    // for as long as the button can be pressed.
    close.onClick = [&rating] { rating.setCloseButton(); };
    rating.closeButton = &close.gameObject();
    // The screen's only way on: Enter or the south button takes it without a search for it.
    focusOnShow(canvasObj, {&close}, true);
    // Built last on purpose: within a sort order, later objects are drawn over earlier ones, and
    // this panel has the table's size and position, so it covers the table.
    buildNameEntry(b, canvasObj, rating);
    return rating;
}

// The characters of a UTF-8 line, one string each.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        // Starting at one makes the loop advance even on a stray continuation byte. Bytes of the
        // form 10xxxxxx are then joined to the one before: 41 D0 96 gives two strings, of one and
        // two bytes. An empty text gives an empty list.
        size_t len = 1;
        while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

// The name entry over the table: a prompt, the name so far, and the letter grid of the game's
// language with a blank, a delete and an OK key below.
void buildNameEntry(scenes::kit::Builder& b, GameObject& canvasObj, CanvasLocalRating& rating) {
    Scene& scene = b.scene;
    const std::string section = "name entry";
    auto& box = framedPanel(b, canvasObj, "NamePanel", {780, 680});
    b.text(box, "NamePrompt", sceneCaption(section, "PROMPT"), {0.5f, 1}, {0, -14}, {740, 60}, 40);
    panel(scene, box, "NameTypedBack", {0.5f, 1}, {0, -80}, {600, 60}, {1, 1, 1, 0.08f});
    auto& typed = label(scene, box, "NameTyped", "_", {0.5f, 1}, {0, -80}, {600, 60}, 44);
    rating.nameText = &typed;
    rating.namePanel = &box;

    const int columns = 10;
    const float step = 68, keyW = 62, keyH = 54, top = -160;
    // The caption decides both the keys and their order, one key per character, so another
    // alphabet needs no change here.
    const auto letters = characters(sceneCaption(section, "LETTERS"));
    int row = 0;
    for (size_t i = 0; i < letters.size(); ++i) {
        // Keys fill the grid row by row: i = 23 lands in column 3 of row 2.
        int col = int(i) % columns;
        row = int(i) / columns;
        const std::string letter = letters[i];
        // Subtracting 4.5 centres the ten columns, so x runs from -306 to 306. Rows are 62 apart,
        // the key height plus a gap of 8: column 3 of row 2 is at (-102, -284).
        Vec2 pos = {(float(col) - (columns - 1) / 2.0f) * step, top - float(row) * (keyH + 8)};
        auto& key = b.brick(box, "NameKey_" + std::to_string(i), letter, {0.5f, 1}, pos, {keyW, keyH}, 30);
        // The letter is captured by value because `letters` and the loop's copy are gone by the
        // time a key is pressed.
        key.onClick = [&rating, letter] { rating.typeName(letter); };
        if (i == 0) rating.firstKey = &key;
    }
    // `row` still holds the last letter's row, so the bottom keys move with the alphabet's length:
    // 26 letters end in row 2 and give -356, 33 end in row 3 and give -418.
    const float y = top - float(row + 1) * (keyH + 8) - 10;
    auto& blank = b.brick(box, "NameKeySpace", sceneCaption(section, "SPACE"), {0.5f, 1}, {-220, y}, {200, keyH}, 28);
    // The blank goes through the same typeName call as the letters.
    blank.onClick = [&rating] { rating.typeName(" "); };
    auto& erase = b.brick(box, "NameKeyDel", sceneCaption(section, "DEL"), {0.5f, 1}, {0, y}, {200, keyH}, 28);
    erase.onClick = [&rating] { rating.eraseName(); };
    auto& ok = b.brick(box, "NameKeyOk", sceneCaption(section, "OK"), {0.5f, 1}, {220, y}, {200, keyH}, 28);
    ok.onClick = [&rating] { rating.confirmName(); };
    b.text(box, "NameHint", sceneCaption(section, "HINT"), {0.5f, 0}, {0, 20}, {740, 40}, 24);
}

// The canvases' own colour groups, in the object `name`; the menu's look.
scenes::kit::Builder builderFor(Scene& scene, const std::string& name) {
    return {scene, scene.createObject(name).addComponent<SetColorElement>(), scenes::kit::kMenuStyle};
}

}  // namespace

namespace scenes {

GameOverCanvases addGameOverCanvases(Scene& scene, MainMenuHub* menu) {
    GameOverCanvases out;
    // One builder serves both canvases below, so they share a single set of colour groups.
    kit::Builder b = builderFor(scene, "SetColorGameOver");

    auto& canvasObj = canvas(scene, "CanvasGameOver", kGameOverSortOrder);
    canvasObj.getComponent<Canvas>()->enabled = false;
    auto& box = framedPanel(b, canvasObj, "GameOverPanel", {840, 540});
    auto& over = b.text(box, "GameOverTitle", menuText("GAME_OVER"), {0.5f, 1}, {0, -30}, {780, 110}, 92);
    // Both titles have the same place and size and would overlap if shown together; CanvasGameOver
    // gets a pointer to each.
    auto& win = b.text(box, "GameWinTitle", menuText("YOU_WIN"), {0.5f, 1}, {0, -30}, {780, 110}, 92);
    b.text(box, "ScoreLabel", menuText("SCORE"), {0.5f, 0.5f}, {0, 40}, {600, 50}, 38);
    auto& scoreTxt = b.text(box, "ScoreText", "0000000", {0.5f, 0.5f}, {0, -40}, {700, 110}, 100);
    auto& close = b.brick(box, "GameOverClose", menuText("TOP_TEN"), {0.5f, 0}, {0, 36}, {380, 104}, 46);
    // The online rating's buttons and message, hidden: this program has no such service.
    auto& send =
        button(scene, box, "SendButton", menuText("SEND"), {1, 0}, {-30, 36}, {180, 80}, {0.3f, 0.3f, 0.3f, 1}, 30);
    auto& login =
        button(scene, box, "LoginButton", menuText("LOGIN"), {0, 0}, {30, 36}, {180, 80}, {0.3f, 0.3f, 0.3f, 1}, 30);
    auto& message = label(scene, box, "MessageOnline", menuText("RESULT_SENT"), {0.5f, 0}, {0, 150}, {600, 50}, 32);

    auto& gameOver = canvasObj.addComponent<CanvasGameOver>();
    gameOver.GameOverTitle = &over;
    gameOver.GameWinTitle = &win;
    gameOver.scoreTxt = &scoreTxt;
    gameOver.sendButton = &send.gameObject();
    gameOver.loginButton = &login.gameObject();
    gameOver.message = &message.gameObject();
    // The menu pointer is only stored while building, never followed, which is why null is
    // accepted.
    gameOver.canvasMainMenu = menu;
    close.onClick = [&gameOver] { gameOver.setCloseButton(); };
    // The screen's only way on: Enter or the south button takes it without a search for it.
    focusOnShow(canvasObj, {&close}, true);

    out.canvasGameOver = canvasObj.getComponent<Canvas>();
    out.gameOver = &gameOver;
    // No options screen to return to here, hence the null. This canvas has the same sort order as
    // the game-over one and is created after it.
    out.localRating = &buildRating(b, menu, nullptr, menuText("MENU"));
    out.canvasLocalRating = out.localRating->gameObject().getComponent<Canvas>();
    return out;
}

CanvasLocalRating* addLocalRatingCanvas(Scene& scene, MainMenuHub* menu, Behaviour* canvasOptions) {
    // A separate object with its own colour groups, as this canvas is built without the game-over
    // one.
    kit::Builder b = builderFor(scene, "SetColorRating");
    return &buildRating(b, menu, canvasOptions, menuText("BACK"));
}

}  // namespace scenes
