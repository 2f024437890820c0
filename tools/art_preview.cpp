// art_preview.cpp -- the game's art in place, for looking at it: the program with two more scenes.
//
//   art_preview --headless --scene ArtPreview --levels FILE --set numLevel=3 --set numSkin=1 \
//               --set colorScheme=3 --script shots.txt
//   art_preview --headless --scene ArtGallery --set numSkin=2 --script shots.txt
//
// ArtPreview lays out a level with the real templates and lets the bodies stand; ArtGallery shows
// every animation state of the runner, the robot and the brick side by side at play scale. A
// script line such as "at 2 shot /tmp/level.png" takes the picture.
#include <cstdio>
#include <string>
#include <vector>

#include "app/BrickfireGame.h"
#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/actors/Brick.h"
#include "game/actors/Robot.h"
#include "game/actors/RobotBrain.h"
#include "game/actors/Runner.h"
#include "game/levels/CreateLevel.h"
#include "scenes/GameTemplates.h"

namespace {

using engine::GameObject;
using engine::Scene;

// Columns count rightwards from the left edge and rows downwards from the top, while world y grows
// upwards. With a block size of 1 and no grid offset, cell (0, 0) is centred at (-15.5, 10.5) and
// cell (16, 11) at (0.5, -0.5).
engine::Vec3 cellCentre(int m, int n) {
    const float sb = Balance::sizeBlock;
    return {(float(m) - 16.f) * sb + sb / 2, (11.f - float(n)) * sb - sb / 2 + Balance::gridOffsetY, 0};
}

// Lets the level's bodies show their standing looks once the level is laid out.
class PreviewDirector : public engine::Behaviour {
public:
    bool gallery = false;
    CreateLevel* builder = nullptr;
    GameObject* parent = nullptr;

    void update() override {
        // Waits through the frames before the level has produced its runner; done_ then makes the
        // rest a one-time step, so the gallery is not built again each frame.
        if (done_ || !Balance::runnerObject) return;
        done_ = true;
        Balance::setPause = false;
        if (gallery) buildGallery();
    }

private:
    // The position is local to the parent that the level builder also uses, so bodies line up with
    // its cells. Returns null when the template cannot be instantiated, and callers then skip that
    // body.
    GameObject* place(const std::string& tpl, int m, int n) {
        GameObject* o = scene().instantiate(tpl, parent, {0, 0, 0});
        if (!o) return nullptr;
        const float s = Balance::setScale;
        o->localScale = {s, s, s};
        o->localPosition = cellCentre(m, n);
        return o;
    }

    void runner(int m, int n, std::initializer_list<const char*> bools, float speed = 0, float speedV = 0) {
        const std::string tpl = Balance::numSkin == 2 ? "runnerObject_m" : "runnerObject";
        GameObject* o = place(tpl, m, n);
        if (!o) return;
        // With its own behaviour off, the runner cannot move or overwrite the animator values set
        // next.
        if (auto* p = o->getComponent<Runner>()) p->enabled = false;
        setLook(o, bools, speed, speedV, true);
    }

    void robot(int m, int n, std::initializer_list<const char*> bools, float speed = 0, float speedV = 0) {
        const std::string tpl = Balance::numSkin == 2 ? "robotTemplate_m" : "robotTemplate";
        GameObject* o = place(tpl, m, n);
        if (!o) return;
        if (auto* r = o->getComponent<Robot>()) r->enabled = false;
        // Robots have two behaviours that could drive them, and both are switched off before the
        // look is set.
        if (auto* a = o->getComponent<RobotBrain>()) a->enabled = false;
        setLook(o, bools, speed, speedV, false);
    }

    // Flags are only ever switched on here, which relies on the body being freshly instantiated.
    // An empty list with speed 0 leaves the default look, and the same list with speed 1 shows
    // movement.
    void setLook(GameObject* o, std::initializer_list<const char*> bools, float speed, float speedV, bool joy) {
        auto* a = o->getComponentInChildren<engine::Animator>();
        if (!a) return;
        for (const char* b : bools) a->setBool(b, true);
        a->setFloat("speed", speed);
        a->setFloat("speedV", speedV);
        if (joy) {
            a->setFloat("speedXjoy", 1);
            a->setFloat("speedYjoy", 1);
        }
    }

    void brick(int m, int n, const char* state) {
        const std::string tpl = Balance::numSkin == 2 ? "block_1_m" : "block_1";
        GameObject* o = place(tpl, m, n);
        if (!o) return;
        // Every behaviour on the brick except its animator is stopped, so game logic cannot change
        // the chosen state.
        for (auto* b : o->getComponents<engine::Behaviour>())
            if (!dynamic_cast<engine::Animator*>(b)) b->enabled = false;
        auto* a = o->getComponent<engine::Animator>();
        if (!a) return;
        a->enabled = true;
        // "whole" is not an animator flag: it stands for the default look, so nothing is set for
        // it.
        if (std::string(state) != "whole") a->setBool(state, true);
    }

    // The positions here depend on the stage text in PreviewGame::configure. Ladder poses at
    // columns 18 and 20 and chain poses at 22 and 24 stand on cells coded 2 and 4, so moving a
    // body means changing both places.
    void buildGallery() {
        // Row 2: the runner on the ground.
        int m = 2;
        // m advances by two per body, so the twelve runners take columns 2, 4, up to 24. Inserting
        // one shifts all that follow off their ladder and chain cells.
        runner(m, 3, {"pausedPose"});
        runner(m += 2, 3, {});
        runner(m += 2, 3, {}, 1);
        runner(m += 2, 3, {"onFly"});
        runner(m += 2, 3, {"onBigFire"});
        runner(m += 2, 3, {"inHole"});
        runner(m += 2, 3, {"onWin"});
        runner(m += 2, 3, {"onDeath"});
        runner(m += 2, 4, {"onLadder"});
        runner(m += 2, 4, {"onLadder"}, 0, 1);
        runner(m += 2, 4, {"onChain"});
        runner(m += 2, 4, {"onChain"}, 1);
        // Row 8: the robot.
        m = 2;
        robot(m, 9, {"pausedPose"});
        robot(m += 2, 9, {});
        robot(m += 2, 9, {}, 1);
        robot(m += 2, 9, {"onFly"});
        // Row 10 is this group's floor row; the stage leaves columns 10 and 12 empty there, so
        // these two robots sit in gaps in the floor.
        robot(m += 2, 10, {"inHole"});
        robot(m += 2, 10, {"offHole"});
        robot(m += 2, 9, {"onWin"});
        robot(m += 2, 9, {"onDeath"});
        robot(m += 2, 10, {"onLadder"});
        robot(m += 2, 10, {"onLadder"}, 0, 1);
        robot(m += 2, 10, {"onChain"});
        robot(m += 2, 10, {"onChain"}, 1);
        // Row 14: the brick's looks.
        brick(3, 14, "whole");
        brick(5, 14, "inHole");
        brick(7, 14, "holeClosing");
    }

    bool done_ = false;
};

// Shared by both scenes. The builder gets its parent and templates first, and the director
// receives the same parent, so gallery bodies and level cells share one coordinate space.
void buildScene(Scene& scene, bool gallery) {
    auto& cam = scene.createObject("Main Camera");
    cam.localPosition = {0, 0, -10};
    auto& camera = cam.addComponent<engine::Camera>();
    camera.halfHeight = 5;
    camera.background = engine::Color::fromRgba(0x0c0c14ff);

    auto& parent = scene.createObject("Levels");
    auto& builderObj = scene.createObject("CreateLevel");
    auto& builder = builderObj.addComponent<CreateLevel>();
    builder.parentLevels = &parent;
    scenes::addGameTemplates(scene, builder);

    auto& director = scene.createObject("PreviewDirector").addComponent<PreviewDirector>();
    director.gallery = gallery;
    director.builder = &builder;
    director.parent = &parent;
}

class PreviewGame : public BrickfireGame {
public:
    bool configure(const engine::AppConfig& config, std::string& error) override {
        // The base game is configured first, and its failure is passed on with its error before
        // either scene is registered.
        if (!BrickfireGame::configure(config, error)) return false;
        engine::scenes().registerScene("ArtPreview", [](Scene& s) { buildScene(s, false); });
        engine::scenes().registerScene("ArtGallery", [](Scene& s) {
            // The gallery's stage: an empty field with a floor under every row of bodies.
            std::string level;
            // Cells are written row by row, 22 rows of 32, each followed by a semicolon. Later
            // tests override earlier ones: at row 4, column 22, the floor rule gives 3 because 22
            // % 9 is 4, then the chain rule replaces it with 4.
            for (int n = 0; n < 22; ++n)
                for (int m = 0; m < 32; ++m) {
                    std::string c = "0";
                    if (n == 4 || n == 10 || n == 15) c = (m % 9 == 4) ? "3" : "1";
                    if (n == 21) c = "3";
                    if ((n == 4 || n == 3) && m == 18) c = "2";
                    if ((n == 4 || n == 3) && m == 20) c = "2";
                    if ((n == 10 || n == 9) && (m == 18 || m == 20)) c = "2";
                    if ((n == 4 && (m == 22 || m == 24)) || (n == 10 && (m == 22 || m == 24))) c = "4";
                    if (n == 10 && (m == 10 || m == 12)) c = "0";
                    if (n == 1 && m == 28) c = "9";
                    // This row repeats 5, 2, 4, 6 across the columns, replacing whatever the
                    // earlier rules chose.
                    if (n == 18) c = (m % 4 == 0) ? "5" : (m % 4 == 1) ? "2" : (m % 4 == 2) ? "4" : "6";
                    if (n == 17 && m > 24) c = "7";
                    level += c + ";";
                }
            // The blank first entry puts the stage at index 1, matching the level number set
            // below.
            Balance::levelsArray = {"", level};
            Balance::numLevel = 1;
            Balance::onTutorial = false;
            Balance::onAI = false;
            buildScene(s, true);
        });
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    engine::AppConfig config = BrickfireGame::defaultConfig();
    std::string error;
    if (!engine::parseCommandLine(argc, argv, config, error)) {
        std::fprintf(stderr, "art_preview: %s\n", error.c_str());
        return 2;
    }
    // Declared before app so that it is destroyed after it; app is handed a pointer to this
    // object.
    PreviewGame game;
    engine::App app;
    return app.run(config, &game);
}
