// EditorGrid.cpp -- the editor's cells, strokes and level string.
#include "game/editor/EditorGrid.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "game/levels/CellCode.h"

namespace {
// Deep enough for an afternoon of painting, small enough that a held key cannot grow it forever.
constexpr size_t kMaxUndo = 500;
}  // namespace

// Holds the drawn level as one flat array of cell codes, row by row, and records changes so they
// can be taken back. Painting goes through set(), which appends to the open stroke; endStroke()
// moves a stroke that changed something onto the undo stack. A painting call that finds no stroke
// open makes its own, so a caller groups several calls by putting beginStroke() before and
// endStroke() after them. undo() and redo() write the cells directly and hand the stroke from one
// stack to the other. levelString() and parse() convert between cells and text.
EditorGrid::EditorGrid() { cells_.fill(cell::Empty); }

// Outside the grid reads as concrete. Cells are numbered along the rows: (3, 2) is 2 * 32 + 3 =
// 67.
int EditorGrid::at(int m, int n) const { return inside(m, n) ? cells_[size_t(n * numWidth + m)] : cell::Concrete; }

// A stroke still open is closed first, so its changes become an undo step instead of being lost.
void EditorGrid::beginStroke() {
    endStroke();
    open_ = Stroke{};
}

void EditorGrid::endStroke() {
    if (!open_) return;
    // A stroke without changes leaves both stacks alone: painting a code over itself costs no undo
    // step and keeps what can be redone.
    if (!open_->empty()) {
        undo_.push_back(std::move(*open_));
        if (undo_.size() > kMaxUndo) undo_.erase(undo_.begin());
        redo_.clear();
    }
    open_.reset();
}

// Needs an open stroke and an index inside the grid; the callers see to both. Equal codes are not
// recorded.
void EditorGrid::set(int index, int code) {
    int& c = cells_[size_t(index)];
    if (c == code) return;
    open_->push_back({index, c, code});
    c = code;
}

void EditorGrid::paint(int m, int n, int code) {
    if (!inside(m, n) || code < cell::Empty || code > cell::Highest) return;
    const bool own = !open_;
    if (own) beginStroke();
    set(n * numWidth + m, code);
    if (own) endStroke();
}

void EditorGrid::paintLine(int m0, int n0, int m1, int n1, int code) {
    const bool own = !open_;
    if (own) beginStroke();
    // Bresenham: a drag that skips cells between two frames still leaves a line without gaps.
    const int dm = std::abs(m1 - m0), dn = -std::abs(n1 - n0);
    const int sm = m0 < m1 ? 1 : -1, sn = n0 < n1 ? 1 : -1;
    // From (0, 0) to (3, 1) err starts at 3 - 1 = 2, and the cells painted are (0, 0), (1, 0), (2,
    // 1), (3, 1).
    int err = dm + dn;
    for (;;) {
        paint(m0, n0, code);
        if (m0 == m1 && n0 == n1) break;
        const int e2 = 2 * err;
        if (e2 >= dn) {
            err += dn;
            m0 += sm;
        }
        if (e2 <= dm) {
            err += dm;
            n0 += sn;
        }
    }
    if (own) endStroke();
}

void EditorGrid::fill(int m, int n, int code) {
    if (!inside(m, n) || code < cell::Empty || code > cell::Highest) return;
    const int from = at(m, n);
    // Without this return the loop below would not end: its cells would go on matching the code it
    // looks for.
    if (from == code) return;
    const bool own = !open_;
    if (own) beginStroke();
    std::vector<int> todo{n * numWidth + m};
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        // Several neighbours can queue the same cell; the later copies find it already painted.
        if (cells_[size_t(i)] != from) continue;
        set(i, code);
        const int cm = i % numWidth, cn = i / numWidth;
        // The column tests keep the fill from wrapping: cell 32 is (0, 1), and cell 31 is the far
        // end of the row above.
        if (cm > 0) todo.push_back(i - 1);
        if (cm + 1 < numWidth) todo.push_back(i + 1);
        if (cn > 0) todo.push_back(i - numWidth);
        if (cn + 1 < numHeight) todo.push_back(i + numWidth);
    }
    if (own) endStroke();
}

void EditorGrid::assign(const std::array<int, LevelString::numCells>& codes) {
    const bool own = !open_;
    if (own) beginStroke();
    for (int i = 0; i < LevelString::numCells; ++i) set(i, codes[size_t(i)]);
    if (own) endStroke();
}

void EditorGrid::clear() {
    std::array<int, LevelString::numCells> empty{};
    empty.fill(cell::Empty);
    assign(empty);
}

void EditorGrid::reset(const std::array<int, LevelString::numCells>& codes) {
    cells_ = codes;
    undo_.clear();
    redo_.clear();
    open_.reset();
}

bool EditorGrid::undo() {
    // Undo in the middle of a stroke closes it, so that stroke is the one taken back.
    endStroke();
    if (undo_.empty()) return false;
    Stroke s = std::move(undo_.back());
    undo_.pop_back();
    // Backwards, because a stroke may change a cell twice: after 0 to 1 and 1 to 2, the last write
    // must restore 0.
    for (auto it = s.rbegin(); it != s.rend(); ++it) cells_[size_t(it->index)] = it->before;
    redo_.push_back(std::move(s));
    return true;
}

bool EditorGrid::redo() {
    endStroke();
    if (redo_.empty()) return false;
    Stroke s = std::move(redo_.back());
    redo_.pop_back();
    for (const Change& c : s) cells_[size_t(c.index)] = c.after;
    undo_.push_back(std::move(s));
    return true;
}

std::string EditorGrid::levelString() const {
    std::string out;
    out.reserve(size_t(LevelString::numCells) * 2 + numHeight);
    for (int n = 0; n < numHeight; ++n) {
        for (int m = 0; m < numWidth; ++m) {
            out += std::to_string(cells_[size_t(n * numWidth + m)]);
            out += ';';
        }
        if (n + 1 < numHeight) out += '\n';
    }
    return out;
}

std::optional<std::array<int, LevelString::numCells>> EditorGrid::parse(const std::string& level, std::string& error) {
    // Not LevelString::read: a level being drawn may still lack its runner.
    std::vector<std::string> fields = LevelString::split(LevelString::clean(level));
    // Fields beyond the needed number are ignored; only too few are an error.
    if (fields.size() < size_t(LevelString::numCells)) {
        error = "the level has " + std::to_string(fields.size()) + " fields, " + std::to_string(LevelString::numCells) +
                " are needed";
        return std::nullopt;
    }
    std::array<int, LevelString::numCells> codes{};
    for (int i = 0; i < LevelString::numCells; ++i) {
        const std::optional<int> code = LevelString::parseCode(fields[size_t(i)]);
        if (!code) {
            error = "cell (" + std::to_string(i % numWidth) + ", " + std::to_string(i / numWidth) + ") is not a number";
            return std::nullopt;
        }
        const int c = *code;
        if (c < cell::Empty || c > cell::Highest) {
            error = "cell (" + std::to_string(i % numWidth) + ", " + std::to_string(i / numWidth) + ") has code " +
                    std::to_string(c) + ", codes run from 0 to 9";
            return std::nullopt;
        }
        // " 9" plays as no runner; the editor keeps only what the builder would place.
        const std::string& text = fields[size_t(i)];
        if ((c == cell::RunnerStart && text != cell::RunnerStartText) ||
            (c == cell::RobotStart && text != cell::RobotStartText))
            codes[size_t(i)] = cell::Empty;
        else
            codes[size_t(i)] = c;
    }
    return codes;
}
