// LevelEditor.h -- the level editor scene's controller: painting by finger, mouse, keys or pad,
// undo and redo, the level's name, the rules checked before saving or playing, and the try-out in
// the game scene that comes back here.
#pragma once
#include <array>
#include <future>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "game/editor/EditorGrid.h"
#include "game/editor/LevelRules.h"
#include "game/editor/UserLevelSets.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Selectable;
class Text;
class UIImage;
}  // namespace engine
class EditorSetList;

class LevelEditor : public engine::Behaviour {
public:
    // The grid on the canvas: cells of kCell canvas units, the top-left one's corner at kGridLeft,
    // kGridTop (canvas units from the top-left of the screen).
    static constexpr float kCell = 26, kGridLeft = 24, kGridTop = 92;
    static constexpr int kPaletteSize = 10;
    // The palette in its order on screen: eraser, terrain, chest, exit, robot, runner.
    static constexpr std::array<int, kPaletteSize> kPalette = {0, 1, 3, 2, 4, 6, 5, 7, 8, 9};
    static constexpr const char* kDefaultSet = "my_levels.xml";
    static constexpr int kMaxMarks = 24;

    // Set in the scene.
    std::array<engine::UIImage*, LevelString::numCells> cells{};
    engine::GameObject* cursor = nullptr;
    std::array<engine::GameObject*, 4> cursorBars{};  // white band: top, bottom, left, right
    std::vector<engine::GameObject*> marks;  // kMaxMarks cell marks for failed rules
    engine::GameObject* gridMark = nullptr;  // the whole grid, for a rule without a cell
    std::array<engine::Button*, kPaletteSize> palette{};
    std::array<engine::GameObject*, kPaletteSize> paletteChosen{};
    engine::Text* tileText = nullptr;
    // One line each: the rules' reasons, or what a save did.
    static constexpr int kReasonLines = 5;
    std::array<engine::Text*, kReasonLines> reasonTexts{};
    engine::Text* nameText = nullptr;
    engine::Text* setText = nullptr;
    engine::Text* modeText = nullptr;
    engine::GameObject* paintChosen = nullptr;
    engine::GameObject* fillChosen = nullptr;
    engine::Button* undoButton = nullptr;
    engine::Button* redoButton = nullptr;
    engine::Button* firstButton = nullptr;  // the focus when the keys or pad go over to the buttons
    std::vector<engine::Selectable*> buttons;
    engine::Canvas* canvasEditor = nullptr;
    engine::Canvas* canvasSets = nullptr;
    engine::Canvas* canvasLoad = nullptr;
    EditorSetList* setList = nullptr;

    // Drawing: the tile of a cell code in the current skin and scheme.
    static engine::SpriteRef tileSprite(int code);
    static engine::Color tileColor(int code);
    // What the lists call a set: its file name without ".xml"; the editor's own set by its caption.
    static std::string setTitle(const std::string& file);

    LevelEditor();
    void start() override;
    void update() override;
    void reportState(engine::Json& state) const override;

    // Tools.
    void selectTile(int code);
    void stepTile(int delta);
    void setFillTool(bool on);
    void undo();
    void redo();
    void clearGrid();
    void editName();
    // The rules, then the set file or the game scene; a failed rule is marked instead.
    void save();
    void play();
    void showSets();
    void showEditor();
    void backToMenu();
    // A level picked in the set list: into the grid (one undo step), with its name and set.
    void loadLevel(const std::string& setFile, const UserLevelSets::Level& level);

    // A finger or the mouse on the grid (canvas units, top-left origin, y down).
    void pressGrid(engine::Vec2 canvasPos);
    void dragGrid(engine::Vec2 canvasPos);
    void releaseGrid();

    const EditorGrid& grid() const { return grid_; }

private:
    enum class Mode { Grid, Buttons, Name };
    bool cellAt(engine::Vec2 canvasPos, int& m, int& n) const;
    void paintAt(int m, int n);
    void moveCursor(int dm, int dn);
    bool checkRules();
    void setMode(Mode mode);
    void updateKeys();
    void updateName();
    void refresh();
    void refreshCursor();
    void remember() const;
    void say(const std::string& line);

    EditorGrid grid_;
    Mode mode_ = Mode::Grid;
    Mode modeBeforeName_ = Mode::Grid;
    int tile_ = 1;
    bool fill_ = false;
    int cursorM_ = 16, cursorN_ = 11;
    bool dragging_ = false;
    int dragM_ = 0, dragN_ = 0;
    bool keyStroke_ = false;  // paint held while the cursor moves: one stroke
    std::vector<LevelRules::Fault> faults_;
    std::string name_, set_ = kDefaultSet;
    std::string message_;
    // The route planner's proof of the level last saved, worked out off the frame.
    std::future<bool> proof_;
    std::string proofLevel_, proofSet_, proofState_;
    void startProof(const std::string& setFile, const std::string& level);
    void pollProof();
    double shownAt_ = 0;
};
