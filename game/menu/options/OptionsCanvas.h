// OptionsCanvas.h -- the options scene's controller: which of its canvases shows, the way back to
// the main menu, the skin choice, the privacy-policy page and the special video.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/menu/EscapeGuard.h"

namespace engine {
class Canvas;
class GameObject;
class Selectable;
}  // namespace engine

class OptionsCanvas : public engine::Behaviour {
public:
    static constexpr int kFlags = 11;
    static constexpr float kLoadingSeconds = 0.5f;
    static constexpr float kEscapeGuard = 0.5f;
    // Positions in the canvas list; setCanvas takes one flag per position, in this order.
    enum Slot : int {
        kSlotLoad,
        kSlotOptions,
        kSlotSetting,
        kSlotStyle,
        kSlotColor,
        kSlotFps,
        kSlotLocalRating,
        kSlotBackdrop,  // the backdrop under every screen but the loading one
        kSlotCredits,
        kSlots,
    };

    // Set in the scene. OptionsCanvas sits on the object of canvasOptions: that is the canvas its
    // Escape test watches.
    engine::Canvas* canvasLoad = nullptr;
    engine::Canvas* canvasOptions = nullptr;
    engine::Canvas* canvasSetting = nullptr;
    engine::Canvas* canvasStyle = nullptr;
    engine::Canvas* canvasColor = nullptr;
    engine::Canvas* canvasFps = nullptr;
    engine::Canvas* canvasLocalRating = nullptr;
    engine::Canvas* canvasBackdrop = nullptr;
    engine::Canvas* canvasCredits = nullptr;
    engine::GameObject* ppButton = nullptr;
    engine::GameObject* buttonDes = nullptr;
    // Takes the keyboard and pad focus when the list first shows.
    engine::Selectable* firstFocus = nullptr;
    // The help pop-ups of the screens: while one is open, Escape is its own.
    std::vector<engine::GameObject*> helpWindows;

    OptionsCanvas();
    void start() override;
    void update() override;
    void reportState(engine::Json& state) const override;

    // Screens.
    void setOptions();
    void setGeneralCanvas();
    void setSetting();
    void setStyle();
    void setColor();
    void setFps();
    void setLocalTop();
    void setCredits();
    void setLoading();
    // Ways out.
    void returnMenu();
    void setCloseButton();
    void setSkin(int _num);
    void setPrivacyPolicy();
    void setDesButton();
    void setDES();

    bool slotShown(int slot) const;
    bool blocked() const { return blockToggle; }
    // A help pop-up is open, or was closed by a back press that is still held.
    bool helpOpen() const { return helpCover_; }

private:
    // One flag per slot: every slot is hidden, then those whose flag is exactly 1 are shown.
    void setCanvas(const std::array<int, kFlags>& flags);
    void showOnly(std::initializer_list<int> slots);
    // A sub-screen over the backdrop; the list's focused button is kept for the way back.
    void showScreen(int slot);
    void focusList();

    std::array<engine::Canvas*, kSlots> arrCanvas{};
    EscapeGuard guard_;
    // Skin changes are ignored until start: toggles report their first state while the scene is
    // being set up.
    bool blockToggle = true;
    // Escape has been up since the list showed: a key held over from a sub-screen does not also
    // leave the scene, however long it is held.
    bool escapeReleased_ = false;
    bool listShown_ = false;
    bool helpCover_ = false;
    engine::Selectable* returnFocus_ = nullptr;
    uint64_t returnFocusSerial_ = 0;
};
