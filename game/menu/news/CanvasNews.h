// CanvasNews.h -- the news screen of the main menu: fetches the feed once a run, blinks the news
// button for unseen news, pages through the news entries, opens new alarms by itself, feeds the
// update notice and hands videos to the video scene.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/menu/EscapeGuard.h"
#include "game/menu/news/NewsFeed.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class MainMenuHub;
class CanvasUpdate;

class CanvasNews : public engine::Behaviour {
public:
    static constexpr float kBlinkHalfPeriod = 0.5f;
    static constexpr float kErrorExitDelay = 1.0f;
    static constexpr float kVideoSceneDelay = 0.5f;
    static constexpr float kEscapeGuard = 1.0f;
    static constexpr float kEscapeAgain = 0.5f;

    // Set in the scene.
    MainMenuHub* canvasMainMenu = nullptr;
    engine::GameObject* screenObject = nullptr;  // carries the RawImage the picture goes on
    engine::GameObject* buttonNews = nullptr;
    engine::GameObject* buttonClose = nullptr;
    engine::GameObject* buttonLink = nullptr;
    engine::GameObject* closeShade = nullptr;
    engine::Text* textLoad = nullptr;
    CanvasUpdate* canvasUpdate = nullptr;
    news::NewsList newsArray;

    CanvasNews();
    void start() override;
    void update() override;
    void reportState(engine::Json& state) const override;

    void loadFirstNews();
    void loadPicture(const std::shared_ptr<NewsItem>& item);
    void loadVideo(const std::shared_ptr<NewsItem>& item);
    void setDES();
    void setButtonClick();
    void setPress();
    void setCloseButton();

    // The feed text as it arrived: read into newsArray, then sorted for this device. Public for
    // the tests, which hand feeds in without a network.
    void readXml(const std::string& text);

private:
    engine::Routine loadXMLWWW();
    void checkNews();
    void showNewsButton();
    void showPicture(const std::string& filePathMy);
    void showVideo(const std::string& filePathMy);
    // The picture or the video of the item: shown from its file, or fetched first.
    void loadContent(const std::shared_ptr<NewsItem>& item, bool video);
    engine::Routine whilePictureLoad(std::shared_ptr<NewsItem> item);
    engine::Routine whileVideoLoad(std::shared_ptr<NewsItem> item);
    engine::Routine setFlashNews();
    void startFlash();
    void setErrorExit();
    void setSceneVideo();
    bool newsCanvasShown() const;
    // Whether the content file of the item is there with something in it.
    static bool contentPresent(const NewsItem& item);

    EscapeGuard guard_;
    engine::RoutineId flashRoutine_ = 0;
    bool flashVisible_ = true;
};
