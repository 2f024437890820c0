// Parts.h -- the game scene's canvases (scenes/Game.cpp puts them together) and the look they share.
//
// Screen plan on the 1280 x 720 reference canvas: the level fills the view from the top edge down
// (about 980 x 673 at the default play-field size), leaving a strip at the bottom for the status
// line and a margin on each side. The on-screen controls sit over the lower corners; the pause
// control sits in the upper right margin. Canvases, back to front: status line, play overlay,
// controls, pause window, way-through banner, loading screen. Every element is placed by its
// centre (kit::ui::Pivot::Centre).
#pragma once
#include <algorithm>
#include <string>

#include "engine/core/Math.h"
#include "game/Balance.h"
#include "scenes/kit/Look.h"
#include "scenes/kit/Ui.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class GameCustomControl;
class GameLogic;
class InfoLine;
class TouchDispatcher;

namespace scenes::game {

using kit::ui::Pivot;
using kit::ui::Touches;

// Draw order of the root canvases.
constexpr int kOrderStatus = 10, kOrderGame = 20, kOrderControls = 30, kOrderPopup = 40, kOrderPlayback = 45,
              kOrderLoad = 50;

// The colour scheme's text and background colours, and the game's own inks.
inline engine::Color fromScheme(const Balance::ColorTable& t) {
    return t[size_t(std::clamp(Balance::colorScheme, 0, 5))];
}
inline engine::Color textColour() { return fromScheme(Balance::arrColor_5); }
inline engine::Color backgroundColour() { return fromScheme(Balance::arrColor_6); }

inline engine::Color scaled(engine::Color c, float k, float alpha = 1) { return {c.r * k, c.g * k, c.b * k, alpha}; }
inline engine::Color withAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }
inline engine::Color mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline constexpr engine::Color kPanelInk = engine::Color::fromRgba(0x0b0d14ff);
inline constexpr engine::Color kGrey = engine::Color::fromRgba(0x8a8f9cff);
inline constexpr engine::Color kGreen = engine::Color::fromRgba(0x3fb96bff);
inline constexpr engine::Color kAmber = engine::Color::fromRgba(0xe0a030ff);
inline constexpr engine::Color kRed = engine::Color::fromRgba(0xd9534aff);
inline constexpr engine::Color kBlue = engine::Color::fromRgba(0x3f7fd9ff);

void playClick();

// The canvases, in the order buildGame makes them (the order they are drawn and focused in).
engine::GameObject& buildLoading(engine::Scene& scene);
// The status line: score, level, lives and BigFire in the strip below the level.
InfoLine& buildStatusLine(engine::Scene& scene);

struct PlayOverlay {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* tutorial = nullptr;
};
// The pause control, the tutorial page and the "get ready" banner.
PlayOverlay buildPlayOverlay(engine::Scene& scene, GameLogic& logic);

// The six buttons at the default layout.
engine::GameObject& buildButtonCanvas(engine::Scene& scene, const std::string& name, TouchDispatcher& touch);
// The same buttons, laid out anew by the saved line once the level has been built.
GameCustomControl& buildCustomButtonCanvas(engine::Scene& scene, TouchDispatcher& touch);
// Both sticks and both fire groups.
engine::GameObject& buildJoystickCanvas(engine::Scene& scene, TouchDispatcher& touch);

engine::GameObject& buildPauseWindow(engine::Scene& scene, GameLogic& logic);
// The strip over the top of the play field while a recording plays.
engine::GameObject& buildPlaybackBanner(engine::Scene& scene);

}  // namespace scenes::game
