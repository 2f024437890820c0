// Look.h -- the kit's named sizes, colours, anchors and sort orders, and the styles in which the
// scenes' builders differ.
#pragma once
#include <string>

#include "engine/core/Math.h"

namespace scenes::kit {

// Anchors (and pivots): where on the parent a position is measured from.
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0};
inline constexpr engine::Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};

// Sort orders of the canvases: the backdrop below everything, the loading canvas above everything.
inline constexpr int kOrderBackdrop = 0;
inline constexpr int kOrderScreen = 2;
inline constexpr int kOrderEditor = 4;  // the controls' editors, over their screens
inline constexpr int kOrderWindow = 6;  // the menu's small windows
inline constexpr int kOrderLoad = 20;

inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kCaptionDark = engine::Color::fromRgba(0x1a1420ff);  // on light buttons
inline constexpr engine::Color kSecondary = engine::Color::fromRgba(0xffffff30);  // a secondary button
inline constexpr engine::Color kFrame = engine::Color::fromRgba(0xffffff60);  // its frame
inline constexpr engine::Color kBar = engine::Color::fromRgba(0x0b0d14d0);  // tool bars and panels
inline constexpr engine::Color kCard = engine::Color::fromRgba(0x0c0a12c8);  // dark cards and tiles
inline constexpr engine::Color kShade = engine::Color::fromRgba(0x000000a0);  // over what lies behind
inline constexpr engine::Color kChosen{1, 1, 1, 0.95f};  // the chosen one's frame
// A background before its colour group colours it (the scheme's background colour).
inline constexpr engine::Color kUncolouredBackground{0.2f, 0.1f, 0.1f, 1};

inline constexpr float kFrameWidth = 3;  // a button's frame
inline constexpr float kChosenWidth = 8;  // the frame of the chosen tile or swatch
inline constexpr float kLoadingFont = 56;  // the loading canvas's text
inline constexpr engine::Vec2 kLoadingTextSize{900, 80};

// A caption's font size, smaller than `fontSize` when the caption would run over `width`: the
// width is estimated from the letter count (bold capitals, about 0.8 em each, 8 units of margin).
float fittedFont(const std::string& caption, float width, float fontSize);

// What a scene's builder does by default. The scenes' builders drifted apart; each scene keeps the
// look it has, and the differences are named here rather than copied.
struct Style {
    float primaryFont;  // the main action's caption
    float secondaryFont;  // the other buttons' captions
    bool fitCaptions;  // those defaults shrink to the button's width (fittedFont)
    bool dimDisabledCaptions;  // a caption fades with its disabled button (CaptionDim)
    bool backgroundTakesTouches;  // a full-screen background is a raycast target
    // A text, a main button or a background past its colour group's slots gets the scheme's colour
    // itself; otherwise it keeps the colour it was built with.
    bool colourPastGroup;
};

// The controls' editors: small buttons whose disabled captions fade, over a background that takes
// the touches missing the controls.
inline constexpr Style kControlsStyle{.primaryFont = 36,
                                      .secondaryFont = 32,
                                      .fitCaptions = false,
                                      .dimDisabledCaptions = true,
                                      .backgroundTakesTouches = true,
                                      .colourPastGroup = false};
// The options: more themed texts than the group's forty slots.
inline constexpr Style kOptionsStyle{.primaryFont = 36,
                                     .secondaryFont = 34,
                                     .fitCaptions = false,
                                     .dimDisabledCaptions = false,
                                     .backgroundTakesTouches = false,
                                     .colourPastGroup = true};
// The main menu: large captions, to be read from a sofa.
inline constexpr Style kMenuStyle{.primaryFont = 44,
                                  .secondaryFont = 38,
                                  .fitCaptions = false,
                                  .dimDisabledCaptions = false,
                                  .backgroundTakesTouches = false,
                                  .colourPastGroup = false};
// The level editor: narrow columns whose captions are fitted to their buttons.
inline constexpr Style kEditorStyle{.primaryFont = 36,
                                    .secondaryFont = 30,
                                    .fitCaptions = true,
                                    .dimDisabledCaptions = false,
                                    .backgroundTakesTouches = false,
                                    .colourPastGroup = false};

}  // namespace scenes::kit
