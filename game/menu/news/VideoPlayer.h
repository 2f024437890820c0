// VideoPlayer.h -- the video scene: plays the downloaded video full height, then goes back to the
// menu, or, for an item with a link, waits on its end buttons (play again, open the link, quit).
#pragma once
#include <functional>
#include <memory>

#include "engine/scene/Behaviour.h"
#include "game/tools/MpvVideo.h"

namespace engine {
class Canvas;
class RawImage;
class Text;
}  // namespace engine

class VideoPlayer : public engine::Behaviour {
public:
    static constexpr float kExitDelay = 1.0f;
    static constexpr float kDoubleTapExitDelay = 0.5f;
    static constexpr float kDoubleTap = 0.3f;
    static constexpr float kScreenHeight = 720;  // canvas units the video is fitted to

    // Set in the scene.
    engine::Canvas* canvasLoad = nullptr;
    engine::Canvas* canvasButtons = nullptr;
    engine::Text* loadText = nullptr;
    engine::RawImage* screen = nullptr;  // the video's picture, in front of everything but the canvases

    // Makes the player; tests put a scripted one here.
    static std::function<std::unique_ptr<VideoSource>()>& makeSource();

    VideoPlayer();
    void start() override;
    void update() override;
    void reportState(engine::Json& state) const override;

    void exitPause();
    void setQuit();
    void rePlay();
    void setButtonClick();

private:
    void Prepared();
    void EndReached();
    void prepareFailed();
    void resetQuit() { quitCont = 0; }
    void leave(float delay);
    void showFrame();

    std::unique_ptr<VideoSource> videoPlayer;
    int quitCont = 0;
    bool playing_ = false, failed_ = false;
    int frames_ = 0;  // frames shown, for the dumps
};
