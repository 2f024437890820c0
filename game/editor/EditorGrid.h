// EditorGrid.h -- the level being drawn in the editor: 32 x 22 cell codes with strokes that can be
// undone and redone, and its level string.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/LevelString.h"

class EditorGrid {
public:
    static constexpr int numWidth = LevelString::numWidth;
    static constexpr int numHeight = LevelString::numHeight;

    EditorGrid();

    int at(int m, int n) const;
    static bool inside(int m, int n) { return m >= 0 && m < numWidth && n >= 0 && n < numHeight; }

    // A stroke is one step of undo: every cell painted between begin and end. Painting outside a
    // stroke makes a stroke of its own.
    void beginStroke();
    void endStroke();
    void paint(int m, int n, int code);
    // Every cell on the straight line from (m0, n0) to (m1, n1), both ends included.
    void paintLine(int m0, int n0, int m1, int n1, int code);
    // The cell and every cell of the same code joined to it side by side, in one stroke.
    void fill(int m, int n, int code);
    // The whole grid at once (a level loaded, a new level), in one stroke.
    void assign(const std::array<int, LevelString::numCells>& codes);
    void clear();
    // The grid without history: what a visit starts from is not a step to undo.
    void reset(const std::array<int, LevelString::numCells>& codes);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    bool undo();
    bool redo();

    // 22 lines of 32 codes, each followed by ";", as the level set files hold them.
    std::string levelString() const;
    // The codes of a level string: 704 numbers, each 0..9 (the editor cannot show others); nothing
    // (and why) otherwise. A level without its runner is still a level being drawn.
    static std::optional<std::array<int, LevelString::numCells>> parse(const std::string& level, std::string& error);
    const std::array<int, LevelString::numCells>& codes() const { return cells_; }

private:
    struct Change {
        int index, before, after;
    };
    using Stroke = std::vector<Change>;
    void set(int index, int code);
    std::array<int, LevelString::numCells> cells_{};
    std::vector<Stroke> undo_, redo_;
    std::optional<Stroke> open_;
};
