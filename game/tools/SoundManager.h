// SoundManager.h -- the one player of numbered sound slots; twenty slots a skin.
#pragma once
#include <array>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Scene;
}

class SoundManager : public engine::Behaviour {
public:
    // sound_01 ... sound_40 of the scene: clip names, skin 1 in 1..20, skin 2 in 21..40; "" is empty.
    std::array<std::string, 40> sounds{};

    void awake() override;
    void onDestroy() override;

    void setSound(int slot);  // slot 1..20; skin 2 plays slot + 20
    void setSoundStop(int slot);  // cuts everything first
    void setClick();  // slot 1 in either skin
    void stopSound();
    bool isSound() const { return false; }

    void reportState(engine::Json& state) const override;

    // For a scene without the game's sounds (menus, style, options, controls): a player with the
    // click slot, and every button built so far plays it before its own action. Call it last in
    // the scene's builder, once the buttons have their actions.
    static SoundManager& addClicks(engine::Scene& scene);

private:
    void playSlot(int slot);
    std::array<std::string, 41> arrAudio_{};  // slot 0 stays empty
    int lastSlot_ = 0;
};
