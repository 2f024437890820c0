// LevelEditor.cpp -- the level editor's painting, keys, rules, saving and try-out.
#include "game/editor/LevelEditor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/Balance.h"
#include "game/editor/EditorSetList.h"
#include "game/editor/LevelProofs.h"
#include "game/editor/LevelSetInPlay.h"
#include "game/levels/CellCode.h"
#include "game/levels/LevelProof.h"
#include "game/tools/SceneTexts.h"
#include "game/tools/SetColorElement.h"

namespace {

// Runs the level editor screen: pointer, keys and pad change the grid, and refresh() redraws the
// cells, texts and marks from the editor's state. update() first collects a finished proof, then
// passes input to the set list, the name field or the grid, depending on the visible canvas and
// the mode. Saving and playing both start with checkRules(), whose faults stay marked until the
// grid changes. remember() copies the work into Balance, where start() finds it when the scene is
// loaded again after a try-out. Saved levels are tested for finishability on another thread.
constexpr int W = LevelString::numWidth, H = LevelString::numHeight;
// Escape or back right after the scene shows is the one that brought us here.
constexpr double kEscapeGuardSeconds = 0.5;
// Time between showing the loading canvas and the scene load that invoke() triggers.
constexpr float kSceneSwitchDelay = 0.1f;

std::string text(const std::string& key) { return sceneCaption("level editor", key); }

// Returns null when there is no sprite library or it lacks the name, so a missing picture leaves a
// cell without a sprite instead of failing.
engine::SpriteRef sprite(const std::string& name) {
    if (!engine::services().sprites || !engine::sprites().has(name)) return nullptr;
    return engine::sprites().get(name);
}

// Removes one whole UTF-8 character: continuation bytes have the form 10xxxxxx, so they go first
// and then the lead byte. For C3 A9 the loop drops A9 and the last line drops C3.
void popLastChar(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xc0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

engine::SpriteRef LevelEditor::tileSprite(int code) {
    const std::string skin = Balance::numSkin == 1 ? "skin1/" : "skin2/";
    switch (code) {
        case cell::Brick: return sprite(skin + "brick/whole");
        case cell::Ladder: return sprite(skin + "ladder/whole");
        case cell::Concrete: return sprite(skin + "concrete/whole");
        case cell::Chain: return sprite(skin + "chain/whole");
        case cell::Chest: return sprite(skin + "chest/whole");
        case cell::Trap: return sprite(skin + "trap/front");
        case cell::ExitPiece: return sprite(skin + "exit/whole");
        case cell::RobotStart: return sprite(skin + "robot/stand");
        case cell::RunnerStart: return sprite(skin + "runner/stand");
        default: return sprite(Balance::numSkin == 1 ? "menu/figures/empty" : "menu/figures/empty2");
    }
}

engine::Color LevelEditor::tileColor(int code) {
    // The tints the game and the previews give: bricks and concrete, chests, robots.
    switch (code) {
        case cell::Brick:
        case cell::Concrete: return SetColorElement::schemeColor(Balance::arrColor_0);
        // A trap looks like a brick in play; here it is darker, so the painter can tell them apart.
        case cell::Trap: {
            engine::Color c = SetColorElement::schemeColor(Balance::arrColor_7);
            return {c.r * 0.65f, c.g * 0.65f, c.b * 0.65f, 1};
        }
        case cell::Chest: return SetColorElement::schemeColor(Balance::arrColor_1);
        case cell::RobotStart: return SetColorElement::schemeColor(Balance::arrColor_2);
        // The exit ladder is hidden until the last chest is taken.
        case cell::ExitPiece: return {1, 1, 1, 0.45f};
        default: return {1, 1, 1, 1};
    }
}

std::string LevelEditor::setTitle(const std::string& file) {
    return file == kDefaultSet ? text("DEFAULT_SET") : std::filesystem::path(file).stem().string();
}

// The names bound here are the ones backToMenu() and play() pass to invoke().
LevelEditor::LevelEditor() {
    bind("toGame", [] { engine::scenes().load("003_Game"); });
    bind("toMenu", [] { engine::scenes().load("001_MainMenu"); });
}

void LevelEditor::start() {
    // Back from a try-out, however it ended: the shipped set and the run's own level again.
    if (Balance::onTest && Balance::testReturnScene == "007_Editor") {
        // play() put the drawn level in place of the shipped set and stored the player's level
        // number; both are undone here. The check must come before onTest and testReturnScene are
        // reset below, as it depends on them.
        LevelSetInPlay::useShipped();
        Balance::numLevel = std::max(1, Balance::numLevelEditor);
    }
    Balance::onTest = false;
    Balance::testReturnScene = "005_Controls";
    Balance::arrayLevelObject = Balance::ObjectGrid{};
    Balance::runnerObject = nullptr;
    Balance::runnerActor = nullptr;
    if (!Balance::editorLine.empty()) {
        std::string error;
        // Loaded with reset(), so the first undo cannot go behind the state the visit began with.
        // A line that does not parse leaves the grid empty.
        if (auto codes = EditorGrid::parse(Balance::editorLine, error)) { grid_.reset(*codes); }
    }
    name_ = Balance::editorName;
    if (!Balance::editorSet.empty()) set_ = Balance::editorSet;
    // Puts the cursor on the runner's start. If there are several, the last one in reading order
    // wins.
    for (int i = 0; i < LevelString::numCells; ++i)
        if (grid_.codes()[size_t(i)] == cell::RunnerStart) cursorM_ = i % W, cursorN_ = i / W;
    showEditor();
    setMode(Mode::Grid);
    refresh();
}

void LevelEditor::showEditor() {
    if (canvasSets) canvasSets->enabled = false;
    if (canvasLoad) canvasLoad->enabled = false;
    if (canvasEditor) canvasEditor->enabled = true;
    // Starts the guard time again, so the Escape that closed the set list does not also leave the
    // editor.
    shownAt_ = engine::clock().unscaledTime();
    // Name mode is not resumed: coming back from another canvas ends in the grid, and setMode()
    // switches text input off.
    setMode(mode_ == Mode::Name ? Mode::Grid : mode_);
}

void LevelEditor::showSets() {
    // The list looks up the current set in Balance, so the editor's state has to be stored before
    // open().
    remember();
    if (mode_ == Mode::Name) setMode(Mode::Grid);
    // The list reads the folder: a save still queued must be on disk first.
    if (engine::services().appData && !engine::appData().idle()) engine::appData().waitIdle();
    if (canvasEditor) canvasEditor->enabled = false;
    if (canvasSets) canvasSets->enabled = true;
    if (setList) setList->open();
}

void LevelEditor::backToMenu() {
    remember();
    if (engine::services().input) engine::input().setTextInputWanted(false);
    if (canvasEditor) canvasEditor->enabled = false;
    if (canvasSets) canvasSets->enabled = false;
    if (canvasLoad) canvasLoad->enabled = true;
    invoke("toMenu", kSceneSwitchDelay);
}

// Stores the grid as text, with its name and set, in Balance. The undo history is not kept.
void LevelEditor::remember() const {
    Balance::editorLine = grid_.levelString();
    Balance::editorName = name_;
    Balance::editorSet = set_;
}

void LevelEditor::say(const std::string& line) {
    message_ = line;
    refresh();
}

// ---------------------------------------------------------------------------------------------
// Tools

void LevelEditor::selectTile(int code) {
    if (code < cell::Empty || code > cell::Highest) return;
    tile_ = code;
    refresh();
}

void LevelEditor::stepTile(int delta) {
    // A tile that is not in the palette steps as if the first entry were selected.
    auto at = std::find(kPalette.begin(), kPalette.end(), tile_);
    int i = at == kPalette.end() ? 0 : int(at - kPalette.begin());
    // The inner remainder and the added size keep the sum from going negative: from entry 0 a step
    // of -1 gives kPaletteSize - 1, the last entry.
    i = (i + delta % kPaletteSize + kPaletteSize) % kPaletteSize;
    selectTile(kPalette[size_t(i)]);
}

void LevelEditor::setFillTool(bool on) {
    fill_ = on;
    refresh();
}

void LevelEditor::undo() {
    // The faults describe the grid as it was checked, so they go once it changes; with nothing to
    // undo they stay.
    if (grid_.undo()) faults_.clear();
    refresh();
}

void LevelEditor::redo() {
    if (grid_.redo()) faults_.clear();
    refresh();
}

void LevelEditor::clearGrid() {
    grid_.clear();
    faults_.clear();
    refresh();
}

// Works as a switch: a second call ends the name and returns to the mode it was started from.
void LevelEditor::editName() { setMode(mode_ == Mode::Name ? modeBeforeName_ : Mode::Name); }

// Does not redraw; callers call refresh() afterwards. Faults and message are dropped because they
// may no longer fit the grid.
void LevelEditor::paintAt(int m, int n) {
    if (!EditorGrid::inside(m, n)) return;
    if (fill_)
        grid_.fill(m, n, tile_);
    else
        grid_.paint(m, n, tile_);
    faults_.clear();
    message_.clear();
}

// floor, not a plain cast: half a cell left of the grid gives -0.5, which floor turns into -1 and
// a cast would turn into column 0. m and n are written even when the result is false.
bool LevelEditor::cellAt(engine::Vec2 p, int& m, int& n) const {
    m = int(std::floor((p.x - kGridLeft) / kCell));
    n = int(std::floor((p.y - kGridTop) / kCell));
    return EditorGrid::inside(m, n);
}

void LevelEditor::pressGrid(engine::Vec2 p) {
    int m, n;
    if (!cellAt(p, m, n)) return;
    if (mode_ == Mode::Name) setMode(modeBeforeName_);
    cursorM_ = m, cursorN_ = n;
    // A fill is complete with the press and starts no drag. Painting keeps its stroke open until
    // releaseGrid(), so the whole drag is one undo step.
    if (fill_) {
        paintAt(m, n);
    } else {
        grid_.beginStroke();
        paintAt(m, n);
        dragging_ = true;
        dragM_ = m, dragN_ = n;
    }
    refresh();
}

void LevelEditor::dragGrid(engine::Vec2 p) {
    if (!dragging_) return;
    int m = int(std::floor((p.x - kGridLeft) / kCell)), n = int(std::floor((p.y - kGridTop) / kCell));
    // A pointer that leaves the grid goes on painting along the nearest edge.
    m = std::clamp(m, 0, W - 1);
    n = std::clamp(n, 0, H - 1);
    if (m == dragM_ && n == dragN_) return;
    // Starts from the last cell reached, so a fast movement leaves no gaps. Painting that cell
    // again records nothing.
    grid_.paintLine(dragM_, dragN_, m, n, tile_);
    dragM_ = m, dragN_ = n;
    cursorM_ = m, cursorN_ = n;
    refresh();
}

void LevelEditor::releaseGrid() {
    if (!dragging_) return;
    dragging_ = false;
    grid_.endStroke();
    refresh();
}

void LevelEditor::moveCursor(int dm, int dn) {
    // At an edge the cursor stops and does not wrap round.
    cursorM_ = std::clamp(cursorM_ + dm, 0, W - 1);
    cursorN_ = std::clamp(cursorN_ + dn, 0, H - 1);
    // Paint held down while moving draws a line, one undo step.
    if (keyStroke_) paintAt(cursorM_, cursorN_);
    refresh();
}

// ---------------------------------------------------------------------------------------------
// Rules, saving, playing

bool LevelEditor::checkRules() {
    faults_ = LevelRules::check(grid_.codes());
    if (faults_.empty()) return true;
    std::vector<LevelRules::Rule> said;
    std::string lines;
    for (const auto& f : faults_) {
        // Several cells can break the same rule; its reason is written once, while the marks still
        // show the separate cells.
        if (std::find(said.begin(), said.end(), f.rule) != said.end()) continue;
        said.push_back(f.rule);
        if (!lines.empty()) lines += "\n";
        lines += text(LevelRules::reasonKey(f.rule));
    }
    // The first marked cell takes the cursor, so keys and pad find what to mend.
    for (const auto& f : faults_)
        if (f.m >= 0) {
            // A negative column stands for a fault of the whole level, which has no cell to go to.
            cursorM_ = f.m, cursorN_ = f.n;
            break;
        }
    say(lines);
    return false;
}

void LevelEditor::save() {
    if (!checkRules()) return;
    if (!engine::services().appData) return;
    const std::string file = set_.empty() ? kDefaultSet : set_;
    UserLevelSets::Set set;
    const auto path = engine::appData().folder() / UserLevelSets::kFolder / file;
    if (engine::appData().exists(std::string(UserLevelSets::kFolder) + "/" + file)) {
        // Writes still queued must reach the disk before the set is read. Otherwise a second save
        // soon after the first would start from the old file and drop the level just added.
        if (!engine::appData().idle()) engine::appData().waitIdle();
        set = UserLevelSets::read(path);
        if (!set.ok()) {
            // A set placed by hand that we cannot read is not ours to overwrite.
            say(text("SAVE_BROKEN_SET") + " " + set.broken);
            return;
        }
    } else {
        set.file = file;
        set.title = path.stem().string();
    }
    const std::string name = UserLevelSets::cleanName(name_);
    UserLevelSets::Level level{name, grid_.levelString()};
    // A level with the same cleaned name is replaced. Unnamed levels do not match one another, so
    // saving one adds a new entry.
    auto same = std::find_if(set.levels.begin(), set.levels.end(),
                             [&](const auto& l) { return !name.empty() && l.name == name; });
    if (same != set.levels.end()) {
        *same = level;
    } else {
        // The limit applies only to additions; a level in a full set can still be replaced.
        if (int(set.levels.size()) >= UserLevelSets::kMaxLevels) {
            say(text("SAVE_SET_FULL"));
            return;
        }
        set.levels.push_back(level);
    }
    set.file = file;
    if (!UserLevelSets::save(set)) {
        say(text("SAVE_FAILED"));
        return;
    }
    // Only a successful save changes the current set. With no set chosen before, the default one
    // becomes current here.
    set_ = file;
    remember();
    say(text("SAVED") + " " + setTitle(file));
    // Comes after say(), because startProof() adds its own words to the message shown.
    startProof(file, level.level);
}

void LevelEditor::startProof(const std::string& setFile, const std::string& level) {
    // A level whose proof is already recorded is not calculated again, and the save message stays
    // as it is.
    if (LevelProofs::proven(setFile, level)) {
        proofState_ = "proven";
        return;
    }
    // This blocks until the running calculation ends. Its result is then dropped with the old
    // future and is not recorded.
    if (proof_.valid()) proof_.wait();  // one proof at a time; the last saved one counts
    proofSet_ = setFile;
    proofLevel_ = level;
    proofState_ = "proving";
    // The level is captured by copy, so the worker does not depend on the grid or on the editor's
    // members while painting goes on.
    proof_ = std::async(std::launch::async, [level] { return LevelProof::finishable(std::string_view(level)); });
    say(message_ + " " + text("PROVING"));
}

void LevelEditor::pollProof() {
    if (!proof_.valid()) return;
    // Headless runs wait for it in the step, so a script sees the same result at the same step.
    if (!engine::app().headless() && proof_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() empties the future, so the next calls return at the top and each result is reported
    // once.
    const bool ok = proof_.get();
    proofState_ = ok ? "proven" : "not proven";
    // Recorded for the level as it was saved; the grid may have been painted over since.
    if (ok) LevelProofs::add(proofSet_, proofLevel_);
    say(text(ok ? "PROVEN" : "NOT_PROVEN"));
}

void LevelEditor::play() {
    if (!checkRules()) return;
    // Must come before the scene change: start() rebuilds the editor from these values on return.
    remember();
    // Kept for start(), since the try-out needs numLevel for itself.
    Balance::numLevelEditor = Balance::numLevel;
    // The set in play becomes this single unnamed level, hence level number 1 below.
    LevelSetInPlay::useUser("", {"", grid_.levelString()});
    Balance::numLevel = 1;
    // A test game: no score, no lives lost, no save, and every way out leads back here.
    Balance::onTest = true;
    Balance::testReturnScene = "007_Editor";
    Balance::setReset();
    if (engine::services().input) engine::input().setTextInputWanted(false);
    if (canvasEditor) canvasEditor->enabled = false;
    if (canvasLoad) canvasLoad->enabled = true;
    invoke("toGame", kSceneSwitchDelay);
}

void LevelEditor::loadLevel(const std::string& setFile, const UserLevelSets::Level& level) {
    std::string error;
    // assign() and not reset(): loading is one undo step, so the drawing it replaced can be
    // brought back.
    if (auto codes = EditorGrid::parse(level.level, error)) grid_.assign(*codes);
    name_ = level.name;
    set_ = setFile;
    faults_.clear();
    message_.clear();
    remember();
    showEditor();
    refresh();
}

// ---------------------------------------------------------------------------------------------
// Keys, pad and the name

void LevelEditor::setMode(Mode mode) {
    // Stored only on entering name mode. Setting the mode again while typing would otherwise make
    // Name its own way back.
    if (mode == Mode::Name && mode_ != Mode::Name) modeBeforeName_ = mode_;
    mode_ = mode;
    // On the grid the keys and pad steer the cursor; no button may take the focus from it.
    const bool buttonsFocus = mode == Mode::Buttons;
    for (auto* s : buttons) s->focusable = buttonsFocus;
    if (engine::services().ui) {
        engine::Scene& sc = scene();
        if (buttonsFocus)
            engine::ui().setFocus(sc, firstButton);
        else
            engine::ui().setFocus(sc, nullptr);
    }
    // Text input follows the mode, so it is wanted only while a name is being typed.
    if (engine::services().input) engine::input().setTextInputWanted(mode == Mode::Name);
    refresh();
}

void LevelEditor::update() {
    // Polled before the checks below, so a proof is also collected while the set list or the
    // loading canvas is shown.
    pollProof();
    if (!engine::services().input) return;
    auto& in = engine::input();
    const bool canvasShown = canvasEditor && canvasEditor->enabled;
    const bool setsShown = canvasSets && canvasSets->enabled;
    const bool guarded = engine::clock().unscaledTime() - shownAt_ < kEscapeGuardSeconds;
    const bool back = in.keyPressed(SDL_SCANCODE_ESCAPE) || in.keyPressed(SDL_SCANCODE_AC_BACK) ||
                      in.padPressed(SDL_CONTROLLER_BUTTON_BACK);
    // The set list takes only the back key from here; the return keeps the grid's keys from
    // painting behind it.
    if (setsShown) {
        if (back && !guarded) showEditor();
        return;
    }
    if (!canvasShown) return;
    // Typing has to come before the shortcuts, or a Q or Z in a name would change the tile or undo
    // a stroke.
    if (mode_ == Mode::Name) {
        updateName();
        return;
    }
    if (back && !guarded) {
        backToMenu();
        return;
    }
    if (in.keyPressed(SDL_SCANCODE_TAB) || in.padPressed(SDL_CONTROLLER_BUTTON_START)) {
        setMode(mode_ == Mode::Grid ? Mode::Buttons : Mode::Grid);
        return;
    }
    if (mode_ == Mode::Grid) updateKeys();
    refreshCursor();
}

void LevelEditor::updateKeys() {
    auto& in = engine::input();
    const bool ctrl = in.key(SDL_SCANCODE_LCTRL) || in.key(SDL_SCANCODE_RCTRL);
    if (in.keyPressed(SDL_SCANCODE_Q) || in.keyPressed(SDL_SCANCODE_PAGEUP) ||
        in.padPressed(SDL_CONTROLLER_BUTTON_LEFTSHOULDER))
        stepTile(-1);
    if (in.keyPressed(SDL_SCANCODE_E) || in.keyPressed(SDL_SCANCODE_PAGEDOWN) ||
        in.padPressed(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER))
        stepTile(1);
    // Z undoes with or without Ctrl; only Ctrl and Shift together turn it into redo. The pad's Y
    // button undoes as well.
    if (in.keyPressed(SDL_SCANCODE_Z) || in.padPressed(SDL_CONTROLLER_BUTTON_Y)) {
        if (ctrl && (in.key(SDL_SCANCODE_LSHIFT) || in.key(SDL_SCANCODE_RSHIFT)))
            redo();
        else
            undo();
    }
    if (in.keyPressed(SDL_SCANCODE_Y) || in.padPressed(SDL_CONTROLLER_BUTTON_B)) redo();
    if (in.keyPressed(SDL_SCANCODE_F) || in.padPressed(SDL_CONTROLLER_BUTTON_X)) {
        const bool was = fill_;
        // Fills once, whichever tool is chosen: paintAt() reads fill_, so it is switched on for
        // this call and then put back.
        fill_ = true;
        paintAt(cursorM_, cursorN_);
        fill_ = was;
        refresh();
    }
    if (in.submitPressed()) {
        if (fill_) {
            paintAt(cursorM_, cursorN_);
        } else {
            // The stroke stays open while the key is down, and moveCursor() adds the cells it
            // passes.
            grid_.beginStroke();
            keyStroke_ = true;
            paintAt(cursorM_, cursorN_);
        }
        refresh();
    }
    const bool held = in.key(SDL_SCANCODE_SPACE) || in.key(SDL_SCANCODE_RETURN) || in.key(SDL_SCANCODE_KP_ENTER) ||
                      in.padButton(SDL_CONTROLLER_BUTTON_A);
    // Tested before the movement below, so a key released in the same step as a move does not
    // paint the next cell.
    if (keyStroke_ && !held) {
        keyStroke_ = false;
        grid_.endStroke();
        refresh();
    }
    switch (in.navPressed()) {
        case engine::NavDirection::Left: moveCursor(-1, 0); break;
        case engine::NavDirection::Right: moveCursor(1, 0); break;
        case engine::NavDirection::Up: moveCursor(0, -1); break;
        case engine::NavDirection::Down: moveCursor(0, 1); break;
        case engine::NavDirection::None: break;
    }
}

void LevelEditor::updateName() {
    auto& in = engine::input();
    bool changed = false;
    // The text arrives as UTF-8 bytes. Taken as unsigned, bytes from 0x80 up pass the test and
    // only control characters are left out.
    for (unsigned char c : in.textTyped())
        if (c >= 0x20) {
            name_ += char(c);
            changed = true;
        }
    if (in.keyPressed(SDL_SCANCODE_BACKSPACE)) {
        popLastChar(name_);
        changed = true;
    }
    // Cleaned after each change, so the name on screen follows the same rules as the one save()
    // writes.
    if (changed) name_ = UserLevelSets::cleanName(name_);
    if (in.keyPressed(SDL_SCANCODE_RETURN) || in.keyPressed(SDL_SCANCODE_KP_ENTER) ||
        in.keyPressed(SDL_SCANCODE_ESCAPE) || in.keyPressed(SDL_SCANCODE_TAB) ||
        in.padPressed(SDL_CONTROLLER_BUTTON_BACK)) {
        setMode(modeBeforeName_);
        // The Escape that ends the name must not leave the editor too.
        shownAt_ = engine::clock().unscaledTime();
        return;
    }
    if (changed) refresh();
    refreshCursor();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void LevelEditor::refresh() {
    // Redraws everything from the current state, so callers need not work out which parts changed.
    for (int i = 0; i < LevelString::numCells; ++i) {
        engine::UIImage* img = cells[size_t(i)];
        if (!img) continue;
        const int code = grid_.codes()[size_t(i)];
        img->sprite = tileSprite(code);
        img->color = tileColor(code);
    }
    for (int k = 0; k < kPaletteSize; ++k)
        if (paletteChosen[size_t(k)]) paletteChosen[size_t(k)]->setActive(kPalette[size_t(k)] == tile_);
    if (tileText) tileText->text = text("TILE_" + std::to_string(tile_));
    if (paintChosen) paintChosen->setActive(!fill_);
    if (fillChosen) fillChosen->setActive(fill_);
    if (undoButton) undoButton->interactable = grid_.canUndo();
    if (redoButton) redoButton->interactable = grid_.canRedo();
    if (nameText)
        nameText->text =
            name_.empty() && mode_ != Mode::Name ? text("NO_NAME") : name_ + (mode_ == Mode::Name ? "_" : "");
    if (setText) setText->text = setTitle(set_);
    // Gives each text one line of the message. For "a\nb" from goes 0, 2, 4; 4 is past the length
    // 3, which marks the end, so the remaining texts become empty.
    size_t from = 0;
    for (engine::Text* line : reasonTexts) {
        const size_t end = from <= message_.size() ? message_.find('\n', from) : std::string::npos;
        const std::string piece = from <= message_.size()
                                      ? message_.substr(from, end == std::string::npos ? std::string::npos : end - from)
                                      : "";
        if (line) line->text = piece;
        from = end == std::string::npos ? message_.size() + 1 : end + 1;
    }
    if (modeText)
        modeText->text = text(mode_ == Mode::Buttons ? "HINT_BUTTONS"
                              : mode_ == Mode::Name  ? "HINT_NAME"
                                                     : "HINT_GRID");
    size_t used = 0;
    bool whole = false;
    for (const auto& f : faults_) {
        // A fault without a cell lights the mark for the whole grid instead of one on a cell.
        if (f.m < 0) {
            whole = true;
            continue;
        }
        // More faults than marks: the rest get no mark, but the loop goes on, as a fault of the
        // whole level may still follow.
        if (used >= marks.size()) continue;
        engine::GameObject* mark = marks[used++];
        // The mark goes to the middle of the cell. Rows count downwards while the anchored
        // position counts upwards, hence the minus sign.
        if (auto* e = mark->getComponent<engine::UIElement>())
            e->anchoredPosition = {kGridLeft + float(f.m) * kCell + kCell / 2,
                                   -(kGridTop + float(f.n) * kCell + kCell / 2)};
        mark->setActive(true);
    }
    // Hides marks left over from an earlier check that found more faults.
    for (size_t k = used; k < marks.size(); ++k) marks[k]->setActive(false);
    if (gridMark) gridMark->setActive(whole);
    refreshCursor();
}

void LevelEditor::refreshCursor() {
    if (!cursor) return;
    // Shown for keys and pad; a finger sees what it paints.
    cursor->setActive(mode_ == Mode::Grid);
    if (auto* e = cursor->getComponent<engine::UIElement>())
        e->anchoredPosition = {kGridLeft + float(cursorM_) * kCell + kCell / 2,
                               -(kGridTop + float(cursorN_) * kCell + kCell / 2)};
    // The focus look of every other control: the same white band, breathing the same way.
    const auto look = engine::UISystem::focusLook(engine::clock().unscaledTime());
    // The frame lies around the cell: the bars' centres are (size - w) / 2 from the middle, which
    // puts their inner edges at kCell / 2, exactly on the cell's border.
    const float w = look.frameWidth * 0.6f, size = kCell + 2 * w;
    const engine::Vec2 places[4] = {
        {0, (size - w) / 2}, {0, -(size - w) / 2}, {-(size - w) / 2, 0}, {(size - w) / 2, 0}};
    for (int k = 0; k < 4; ++k) {
        engine::GameObject* bar = cursorBars[size_t(k)];
        if (!bar) continue;
        if (auto* e = bar->getComponent<engine::UIElement>()) {
            e->anchoredPosition = places[k];
            // The first two places are the top and bottom bars, lying flat; the other two stand
            // upright at the sides.
            e->sizeDelta = k < 2 ? engine::Vec2{size, w} : engine::Vec2{w, size};
        }
    }
}

void LevelEditor::reportState(engine::Json& state) const {
    state["level"] = grid_.levelString();
    engine::Json at = engine::Json::array();
    at.push(cursorM_);
    at.push(cursorN_);
    state["cursor"] = at;
    state["tile"] = tile_;
    state["fill"] = fill_;
    state["mode"] = mode_ == Mode::Grid ? "grid" : mode_ == Mode::Buttons ? "buttons" : "name";
    state["name"] = name_;
    state["set"] = set_;
    state["canUndo"] = grid_.canUndo();
    state["canRedo"] = grid_.canRedo();
    state["proof"] = proofState_;
    state["message"] = message_;
    engine::Json faults = engine::Json::array();
    for (const auto& f : faults_) {
        engine::Json one;
        // Gives the rule's text key and not the translated reason, so the report does not depend
        // on the language.
        one["rule"] = LevelRules::reasonKey(f.rule);
        one["m"] = f.m;
        one["n"] = f.n;
        faults.push(one);
    }
    state["faults"] = faults;
}
