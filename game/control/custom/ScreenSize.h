// ScreenSize.h -- the screen-size editor: how large the level is drawn and how wide the zone in
// which the camera stays still, with the chosen controls previewed over the level.
#pragma once
#include <array>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class CanvasManager;

class ScreenSize : public engine::Behaviour {
public:
    static constexpr float deltaScale = 0.01f;
    static constexpr float maxScale = 1.1f;
    static constexpr float minScale = 0.85f;
    static constexpr float zoneStep = 25;  // canvas units
    static constexpr float zoneMax = 800;  // the left marker goes no further left than -zoneMax
    static constexpr float kDefaultZoneScreen = 400;
    static constexpr float kDefaultZoneWorld = 4.459876f;
    // The camera's half-height: the preview level sits this much lower for every unit of scale
    // it grows, so that its top edge stays at the top of the view.
    static constexpr float kViewHalfHeight = 5;

    // Set in the scene.
    std::array<engine::GameObject*, 6> buttons{};  // but_left ... but_fire2 of the preview
    engine::GameObject* zoneLeft = nullptr;
    engine::GameObject* zoneRight = nullptr;
    engine::GameObject* joy = nullptr;
    engine::GameObject* buttonone = nullptr;
    engine::GameObject* buttontwo = nullptr;
    engine::GameObject* levelObject = nullptr;
    CanvasManager* canvasManager = nullptr;
    engine::Button* but_reset = nullptr;

    void awake() override;

    void setSize(bool bigger);
    void setZone(bool towardsCentre);
    void saveEditorScreen();
    void setReset();
    void setDefault();
    // Preview.
    void setVisible();
    void setScreenSize();
    void setControlLine(const std::string& line);
    void setJoystickControl();
    void setNbutton(int count);

    float scale() const { return currentScale; }
    void reportState(engine::Json& state) const override;

private:
    void applyScale();
    void placeMarkers(float leftX);
    float markerX(engine::GameObject* marker) const;
    // The world x of the right marker as the main camera sees it.
    float rightMarkerWorldX() const;

    float currentScale = 1.1f;
    float zoneLeftDist = -kDefaultZoneScreen, zoneRightDist = kDefaultZoneScreen;
    float zoneLeftDistWorld = -kDefaultZoneWorld, zoneRightDistWorld = kDefaultZoneWorld;
};
