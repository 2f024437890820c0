// EditorSetList.cpp -- the set list of the editor.
#include "game/editor/EditorSetList.h"

#include <set>

#include "game/editor/LevelProofs.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Balance.h"
#include "game/editor/LevelEditor.h"
#include "game/levels/CreateScreen.h"
#include "game/tools/SceneTexts.h"

namespace {
// Shows one user level set at a time, six levels to a page, and hands the chosen level to the
// editor. open() reads the sets from disk; the step methods then move the set index and the page
// within that copy, and show() redraws the texts and slots from them. Changes made on disk later
// therefore appear only after another open(). Pictures come from the level drawer, which
// previewOf() briefly points at a single level.
std::string text(const std::string& key) { return sceneCaption("level editor", key); }
}  // namespace

std::shared_ptr<engine::Image> EditorSetList::previewOf(CreateScreen& screen, const std::string& level) {
    // The preview drawer reads levels by number from the set in play: lend it a set of one.
    std::vector<std::string> kept = std::move(Balance::levelsArray);
    const int keptMax = Balance::maxLevel;
    // The level goes to index 1 to match the number passed to setLevel(); index 0 is a filler.
    Balance::levelsArray = {"", level};
    Balance::maxLevel = 1;
    screen.fillBlocks();
    auto picture = screen.setLevel(1);
    // The set in play is put back before returning, so drawing previews leaves a chosen level set
    // unchanged.
    Balance::levelsArray = std::move(kept);
    Balance::maxLevel = keptMax;
    return picture;
}

void EditorSetList::open() {
    sets_ = UserLevelSets::list();
    index_ = 0;
    page_ = 0;
    // Without a match, as when the editor's set has no file yet, the list opens on the first set.
    for (size_t k = 0; k < sets_.size(); ++k)
        if (sets_[k].file == Balance::editorSet) index_ = int(k);
    show();
}

void EditorSetList::stepSet(int delta) {
    if (sets_.empty()) return;
    // Adding the size before the remainder makes a step back from the first set wrap: with 3 sets,
    // (0 - 1 + 3) % 3 = 2.
    index_ = (index_ + delta + int(sets_.size())) % int(sets_.size());
    page_ = 0;
    show();
}

void EditorSetList::stepPage(int delta) {
    if (sets_.empty()) return;
    const int count = int(sets_[size_t(index_)].levels.size());
    // Rounds up: 13 levels in pages of 6 give (13 + 5) / 6 = 3 pages. An empty set still has one
    // page, which keeps the clamp range valid.
    const int pages = std::max(1, (count + kSlots - 1) / kSlots);
    page_ = std::clamp(page_ + delta, 0, pages - 1);
    show();
}

void EditorSetList::pick(int slot) {
    if (sets_.empty() || !editor) return;
    const auto& set = sets_[size_t(index_)];
    // Slot 2 on page 1 is level 1 * 6 + 2 = 8, counted from 0. The next test rejects slots past
    // the last level.
    const size_t k = size_t(page_ * kSlots + slot);
    if (!set.ok() || k >= set.levels.size()) return;
    editor->loadLevel(set.file, set.levels[k]);
}

void EditorSetList::show() {
    const UserLevelSets::Set* set = sets_.empty() ? nullptr : &sets_[size_t(index_)];
    if (titleText) titleText->text = set ? LevelEditor::setTitle(set->file) : text("NO_SETS");
    if (statusText) {
        if (!set)
            statusText->text = "";
        else if (!set->ok())
            statusText->text = text("BROKEN") + " " + set->broken;
        else
            statusText->text = text("LEVELS") + " " + std::to_string(set->levels.size());
    }
    // A broken set counts as having no levels, so its slots stay empty while the status text gives
    // the reason.
    const int count = set && set->ok() ? int(set->levels.size()) : 0;
    const int pages = std::max(1, (count + kSlots - 1) / kSlots);
    if (pageText)
        pageText->text = set ? std::to_string(index_ + 1) + " / " + std::to_string(sets_.size()) + "   " +
                                   std::to_string(page_ + 1) + " / " + std::to_string(pages)
                             : "";
    // Read once for the whole page; the slots below only look up hashes in it.
    const std::set<std::string> proofs = set ? LevelProofs::read(set->file) : std::set<std::string>{};
    for (int s = 0; s < kSlots; ++s) {
        const int k = page_ * kSlots + s;
        const bool here = k < count;
        if (previews[size_t(s)]) {
            previews[size_t(s)]->image = here && screen ? previewOf(*screen, set->levels[size_t(k)].level) : nullptr;
            previews[size_t(s)]->gameObject().setActive(here);
        }
        if (names[size_t(s)]) {
            const auto* lv = here ? &set->levels[size_t(k)] : nullptr;
            // A level the route planner finished carries a check mark.
            names[size_t(s)]->text = !lv                                            ? ""
                                     : proofs.count(LevelProofs::hashOf(lv->level)) ? lv->name + " \u2713"
                                                                                    : lv->name;
        }
        // An empty slot's button stays in place but cannot be pressed.
        if (picks[size_t(s)]) picks[size_t(s)]->interactable = here;
    }
}

void EditorSetList::reportState(engine::Json& state) const {
    engine::Json list = engine::Json::array();
    for (const auto& s : sets_) {
        engine::Json one;
        one["file"] = s.file;
        one["ok"] = s.ok();
        one["broken"] = s.broken;
        one["levels"] = int(s.levels.size());
        const auto proofs = LevelProofs::read(s.file);
        int proven = 0;
        // count() on a set is 0 or 1, so the sum is the number of levels with a recorded proof.
        for (const auto& l : s.levels) proven += int(proofs.count(LevelProofs::hashOf(l.level)));
        one["proven"] = proven;
        list.push(one);
    }
    state["sets"] = list;
    state["index"] = index_;
    state["page"] = page_;
}
