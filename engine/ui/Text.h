// Text.h -- a text element: wrapped within its rect, 9-way aligned, with <color=#RRGGBB> runs.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// One stretch of text in one colour; line breaks stay in the text.
struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Splits markup into coloured runs. "<color=#RRGGBB>" (or #RRGGBBAA) starts a colour, "</color>"
// returns to the one before; colours nest. Tags that do not parse, and a "</color>" with nothing
// open, stay in the text as written. A run's alpha is `base`'s unless the tag gives one.
std::vector<TextRun> parseColorMarkup(std::string_view text, Color base);

// One laid-out line: its runs (trailing spaces taken off) and their width.
struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};
// Breaks runs into lines at line breaks and, when maxWidth > 0, at spaces so that each line fits;
// a word longer than a line gets a line of its own. `measure` gives the width of a piece of text.
std::vector<TextLine> wrapRuns(const std::vector<TextRun>& runs, float maxWidth,
                               const std::function<float(std::string_view)>& measure);

class Text : public Component {
public:
    Text() = default;
    ~Text() override;

    std::string text;
    float fontSize = 32;  // canvas units
    Color color{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines at spaces to fit the rect's width
    bool bold = false;
    bool richText = true;  // read <color> tags; off: shown as written

    // `windowRect` in window pixels; `pixelsPerUnit` turns fontSize into pixels (the viewport's
    // scale times the element's). Lines that do not fit run over the rect rather than vanish.
    void draw(SDL_Renderer* renderer, const Rect& windowRect, float pixelsPerUnit) const;

    // The text with the tags taken out (what a reader sees).
    std::string plainText() const;

private:
    struct Cache {
        std::string text;
        int pixelSize = 0;
        Color color;
        int rectW = 0, rectH = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true, bold = false, richText = true;
        bool operator==(const Cache&) const = default;
    };
    void makeTexture(SDL_Renderer* renderer, const Cache& key) const;

    mutable Cache cacheKey_;
    mutable SDL_Texture* texture_ = nullptr;
    mutable SDL_Renderer* textureOwner_ = nullptr;
    mutable int texW_ = 0, texH_ = 0;
    mutable float offsetX_ = 0, offsetY_ = 0;  // of the texture from the rect's corner, pixels
};

}  // namespace engine
