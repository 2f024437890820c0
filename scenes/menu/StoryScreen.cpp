// StoryScreen.cpp -- the story "CanvasStory", a page of whole paragraphs at a time, with PREVIOUS,
// NEXT and MENU.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/menu/MainMenuHub.h"
#include "game/tools/SceneTexts.h"
#include "scenes/menu/Parts.h"

namespace scenes::menu {

using namespace engine;
using kit::kBottom;
using kit::kCentre;

// The story is longer than a screen: it is shown a page of whole paragraphs at a time. textStory
// holds the whole text (the menu writes it); the page text shows the current part.
class StoryPager : public Behaviour {
public:
    // These stay null until wire() sets them, so update() and show() test each one before use.
    Text* source = nullptr;
    Text* pageText = nullptr;
    Text* pageNumber = nullptr;
    GameObject* prevButton = nullptr;
    GameObject* nextButton = nullptr;

    void update() override {
        // The text is compared on each update, so the menu only has to write it and needs no call
        // to the pager. Unchanged text returns here, which keeps the reader's page.
        if (!source || source->text == paged_) return;
        paged_ = source->text;
        pages_.clear();
        std::string page;
        size_t start = 0;
        // `start` may equal the size when the text ends in a blank line; substr() then gives an
        // empty last paragraph and the loop ends.
        while (start <= paged_.size()) {
            size_t end = paged_.find("\n\n", start);
            std::string para = paged_.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // Paragraphs of 400, 300 and 200 characters make two pages: the first two fit within
            // 820, the third would pass it. The test for an empty page lets a paragraph longer
            // than the limit stand whole instead of storing an empty page before it.
            if (!page.empty() && textLength(page) + textLength(para) > kPageChars) {
                pages_.push_back(page);
                page.clear();
            }
            page += (page.empty() ? "" : "\n\n") + para;
            if (end == std::string::npos) break;
            start = end + 2;
        }
        // The loop stores a page only when the next paragraph doesn't fit, so the last one is
        // still waiting here.
        if (!page.empty()) pages_.push_back(page);
        show(0);
    }
    // No range check is needed, since show() clamps: turning back on the first page stays there.
    void turn(int delta) { show(current_ + delta); }
    void reportState(Json& state) const override {
        // The page is reported counting from 0, while the label on the screen counts from 1.
        state["page"] = current_;
        state["pages"] = int(pages_.size());
    }

private:
    // About a screen of text at the story's font size, in characters.
    static constexpr size_t kPageChars = 820;
    void show(int page) {
        int count = int(pages_.size());
        // With no pages the upper bound would be -1, below the lower one, which std::clamp does
        // not allow; the inner max keeps it at 0.
        current_ = std::clamp(page, 0, std::max(0, count - 1));
        if (pageText) pageText->text = count ? pages_[size_t(current_)] : "";
        // An empty story reads "1 / 1", the same as the label's text when built.
        if (pageNumber) pageNumber->text = std::to_string(current_ + 1) + " / " + std::to_string(std::max(1, count));
        // Of three pages, the first shows only NEXT, the last only PREVIOUS and the middle one
        // both.
        if (prevButton) prevButton->setActive(current_ > 0);
        if (nextButton) nextButton->setActive(current_ + 1 < count);
    }
    std::string paged_;
    std::vector<std::string> pages_;
    int current_ = 0;
};

StoryScreen buildStory(kit::Builder& b) {
    GameObject& obj = b.canvas("CanvasStory", kit::kOrderScreen);
    b.background(obj, "StoryBackground");
    title(b, obj, "StoryTitle", menuText("STORY"), {0, -44}, 56).bold = true;
    kit::ui::panel(b.scene, obj, "StoryPanel", kCentre, {0, 6}, {1160, 456}, kit::kShade);
    Text& text = b.plainText(obj, "textStory", "", kCentre, {0, 6}, {1110, 430}, 24, TextAnchor::UpperLeft);
    text.enabled = false;  // the whole story: the pager shows it in parts
    // The page lies in the same rect as the hidden full text, inside the 1160 by 456 panel, with a
    // margin of 25 at the sides and 13 above and below.
    Text& page = b.plainText(obj, "StoryPage", "", kCentre, {0, 6}, {1110, 430}, 25, TextAnchor::UpperLeft);
    page.bold = false;
    auto& pager = obj.addComponent<StoryPager>();
    Text& pageNumber = b.plainText(obj, "StoryPageNumber", "1 / 1", kBottom, {0, 150}, {200, 30}, 22);
    auto& previous = b.secondary(obj, "ButtonStoryPrev", menuText("PREVIOUS"), kBottom, {-400, 36}, {260, 84}, 34);
    auto& next = b.primary(obj, "ButtonStoryNext", menuText("NEXT"), kBottom, {400, 36}, {260, 84}, 38);
    auto& back = b.secondary(obj, "ButtonStoryBack", menuText("MENU"), kBottom, {0, 36}, {260, 84}, 38);
    return {obj, text, pager, page, pageNumber, previous, next, back};
}

void wire(StoryScreen& s, MainMenuHub& menu) {
    StoryPager& pager = s.pager;
    pager.source = &s.text;
    pager.pageText = &s.page;
    pager.pageNumber = &s.pageNumber;
    pager.prevButton = &s.previous.gameObject();
    pager.nextButton = &s.next.gameObject();
    s.previous.onClick = [&pager] { pager.turn(-1); };
    s.next.onClick = [&pager] { pager.turn(1); };
    s.back.onClick = [&menu] { menu.setExittoMainMenu(); };
    // The menu and the pager's `source` share this one Text: what the menu writes is cut into
    // pages at the pager's next update.
    menu.textStory = &s.text;
    kit::ui::focusOnShow(s.obj, {&s.next, &s.back});
    kit::ui::backOnEscape(s.obj, [&menu] { menu.setExittoMainMenu(); });
}

}  // namespace scenes::menu
