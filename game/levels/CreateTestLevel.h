// CreateTestLevel.h -- lays out level 1 as the preview behind the controls editor: terrain only,
// and a shadow tile on every cell, which the editor shows or hides.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}
class CanvasManager;

class CreateTestLevel : public engine::Behaviour {
public:
    CreateTestLevel();

    // Set in the scene; templates by the names the scene registered them under.
    engine::GameObject* parentLevels = nullptr;
    std::string block_1 = "block_1", block_1_m = "block_1_m";
    std::string block_2 = "block_2", block_3 = "block_3", block_4 = "block_4";
    std::string block_6 = "block_6", block_6_up = "block_6_up";
    std::string block_fon = "block_fon";
    CanvasManager* canvasManager = nullptr;
    int numWidth = 32, numHeight = 22;
    // The shadow tile is the background tile as this type.
    static constexpr int kShadowType = 7;

    float deltaPosition = 0;  // cell pitch in world units
    std::vector<engine::GameObject*> shadowObject;

    void start() override;  // "startPause" after 0.5 s
    void startPause();
    void createLV();
    engine::GameObject* createBlock(const std::string& obj, int _m, int _n, int type);
    void resizeBlockToScreen(engine::GameObject* _block, bool set);
    void setBackground();
    void setShadowObject(bool _set);

    void reportState(engine::Json& state) const override;

private:
    float lastScale_ = 1;
};
