// CanvasNews.cpp -- the news screen.
#include "game/menu/news/CanvasNews.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppData.h"
#include "engine/services/Device.h"
#include "engine/services/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/menu/CanvasUpdate.h"
#include "game/menu/MainMenuHub.h"
#include "game/menu/news/NewsLink.h"
#include "game/menu/news/NewsServices.h"
#include "game/tools/SceneTexts.h"

namespace {

// Drives the news screen from a single feed fetch. The first start downloads the feed, readXml()
// turns it into items and checkNews() sorts them into news, alarms, a version notice and a special
// video. The sorted results are kept in Balance, so a later start finds them there and skips the
// fetch. Pictures and videos both pass through loadContent(), which shows a file already on disk
// or starts a download and a routine that polls the item's flags until it ends. Videos are not
// played here: their path goes to Balance and another scene is loaded.
void setShown(engine::GameObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

// An empty string counts as blank too, since the search then finds nothing and gives npos.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

std::string contentName(const NewsItem& item) { return std::string(news::kContentFolder) + item.namecontent; }

void record(const engine::Analytics::Params& params) {
    if (!Balance::onAnalytics || !engine::services().analytics) return;
    engine::analytics().recordEvent("E002_NewsView", params);
    engine::analytics().flush();
}

}  // namespace

// invoke() finds its target by these strings, so a name changed here must also be changed in the
// delayed calls below.
CanvasNews::CanvasNews() {
    bind("setErrorExit", [this] { setErrorExit(); });
    bind("setCloseButton", [this] { setCloseButton(); });
    bind("setSceneVideo", [this] { setSceneVideo(); });
    bind("resetEscapeGuard", [this] { guard_.reset(); });
}

void CanvasNews::start() {
    for (auto* obj : {screenObject, buttonNews, buttonLink, buttonClose, closeShade}) setShown(obj, false);
    if (Balance::newsIsLoad) {
        if (Balance::startDES) {
            // The special video takes the place of the news button on this start.
            setDES();
            return;
        }
        showNewsButton();
    } else {
        startRoutine(loadXMLWWW());
    }
    if (textLoad) textLoad->text = menuText("LOADING_CONTENT");
}

void CanvasNews::update() {
    // The guard learns whether the news canvas is up before it is asked, so its answer belongs to
    // this frame.
    guard_.watch(*this, newsCanvasShown(), kEscapeGuard);
    if (guard_.clear() && EscapeGuard::backHeld()) {
        setCloseButton();
        // backHeld() can stay true over several frames, so the guard is held again after a close.
        guard_.hold(*this, kEscapeAgain);
    }
}

engine::Routine CanvasNews::loadXMLWWW() {
    std::unique_ptr<news::FeedRequest> request = news::feedStarter()(Balance::urlLink);
    // Without a request the routine ends with newsIsLoad still false, so a later start tries
    // again.
    if (!request) co_return;
    while (!request->done()) co_await engine::nextFrame();
    // The result is held by value, which lets the request be released before the feed is read.
    const news::FeedResult result = request->result();
    request.reset();
    if (blank(result.error)) {
        engine::Log::info("news loaded");
        // Set before the text is parsed: a feed that arrives but is refused by the reader still
        // counts as loaded and is not fetched again.
        Balance::newsIsLoad = true;
        readXml(result.body);
    } else {
        // Not fetched: the next start of the menu tries again.
        engine::Log::error("Error " + std::to_string(result.code) + " - " + result.error);
    }
}

void CanvasNews::readXml(const std::string& text) {
    std::string error;
    // On an error the reader returns an empty list, so the earlier items are dropped and
    // checkNews() then empties the selection as well.
    newsArray = news::readFeed(text, error);
    if (!error.empty()) engine::Log::warning("news: " + error + "; no items taken");
    checkNews();
}

// The news button shows when there is news for this device, and blinks while its first item is unseen.
void CanvasNews::showNewsButton() {
    if (Balance::selectNews.empty()) return;
    setShown(buttonNews, true);
    // No suspension lies between this reset and the possible true below, so a blinker already
    // running sees only the final value.
    Balance::setFlashNews = false;
    if (Balance::urlNewsID != Balance::selectNews.front()->id) {
        Balance::setFlashNews = true;
        startFlash();
    }
}

void CanvasNews::checkNews() {
    const auto* device = engine::services().device;
    // Without a device service the empty language falls through to "eng".
    const std::string language = news::feedLanguage(device ? device->systemLanguage : "");
    news::Selection sel = news::select(newsArray, language, Balance::urlAlarmID);

    Balance::selectNews = sel.news;
    // The index belonged to the previous list, so the rotation starts over with the new one.
    Balance::numBanner = 0;
    showNewsButton();
    // A feed without a special video leaves the earlier one in place.
    if (sel.des) Balance::objDes = sel.des;
    // Several new alarms open one after the other; the last one stays on screen.
    for (const auto& alarm : sel.alarms) {
        // Storing the id keeps the alarm from opening again at the next sort. With "a5" stored and
        // alarms a5, a6, a6 in the feed, select() returns a6 once, and "a6" is stored here.
        Balance::urlAlarmID = alarm->id;
        if (!alarm->picture.empty()) loadPicture(alarm);
        if (!alarm->video.empty()) loadVideo(alarm);
        // Written even when empty, so a link from an earlier item cannot stay behind; an empty one
        // makes a press close the screen.
        Balance::linkButton = alarm->link;
        Balance::onAlarm = true;
        if (canvasMainMenu) canvasMainMenu->setNewsCanvas();
    }
    if (sel.version) {
        Balance::newVersion = sel.version->id;
        Balance::updateLink = sel.version->link;
        if (canvasUpdate) canvasUpdate->setVersion(sel.version->id);
    }
}

void CanvasNews::startFlash() {
    // One blinker: a second one would toggle against the first.
    if (flashRoutine_ && isRoutineRunning(flashRoutine_)) return;
    flashRoutine_ = startRoutine(setFlashNews());
}

// Toggles only the image component, so the button object stays active in its dark phase. With a
// half period of 0.5 s it is visible for 0.5 s and hidden for 0.5 s. The flag in Balance is read
// after each wait, so blinking stops up to half a second after it is cleared, and the image is
// left visible.
engine::Routine CanvasNews::setFlashNews() {
    auto* image = buttonNews ? buttonNews->getComponent<engine::UIImage>() : nullptr;
    flashVisible_ = true;
    if (image) image->enabled = true;
    while (true) {
        co_await engine::waitSeconds(kBlinkHalfPeriod);
        if (!Balance::setFlashNews) {
            flashVisible_ = true;
            if (image) image->enabled = true;
            co_return;
        }
        flashVisible_ = !flashVisible_;
        if (image) image->enabled = flashVisible_;
    }
}

void CanvasNews::loadFirstNews() {
    setShown(buttonLink, false);
    setShown(buttonClose, false);
    if (Balance::selectNews.empty()) return;
    // The index lives in Balance and the list can be replaced by a shorter one, so it is brought
    // back into range before use.
    if (Balance::numBanner < 0 || size_t(Balance::numBanner) >= Balance::selectNews.size()) Balance::numBanner = 0;
    if (Balance::numBanner == 0) {
        // The first entry counts as seen, whichever one the rotation shows later.
        Balance::urlNewsID = Balance::selectNews.front()->id;
        Balance::setFlashNews = false;
    }
    auto item = Balance::selectNews[size_t(Balance::numBanner)];
    if (!item->picture.empty()) loadPicture(item);
    if (!item->video.empty()) loadVideo(item);
    Balance::linkButton = item->link;
    // Steps to the entry for the next call and wraps: with three entries the calls show 0, 1, 2,
    // then 0 again.
    Balance::numBanner = (Balance::numBanner + 1) % int(Balance::selectNews.size());
}

bool CanvasNews::contentPresent(const NewsItem& item) {
    // A file of zero length counts as absent and is fetched again.
    return engine::services().appData && engine::appData().length(contentName(item)) > 0;
}

void CanvasNews::loadPicture(const std::shared_ptr<NewsItem>& item) { loadContent(item, false); }

void CanvasNews::loadVideo(const std::shared_ptr<NewsItem>& item) { loadContent(item, true); }

void CanvasNews::loadContent(const std::shared_ptr<NewsItem>& item, bool video) {
    // An error left from an earlier try would end the waiting loop at once.
    item->loadError = false;
    if (item->namecontent.empty() || !engine::services().appData) {
        engine::Log::warning(std::string("news: ") + (video ? "video" : "picture") + " without a file name");
        // The two exits differ: setCloseButton() hides the screen's objects and leaves only if the
        // news canvas is up, while setErrorExit() just returns to the main menu.
        invoke(video ? "setCloseButton" : "setErrorExit", kErrorExitDelay);
        return;
    }
    if (contentPresent(*item)) {
        item->isload = true;
        if (video)
            showVideo(contentName(*item));
        else
            showPicture(contentName(*item));
        return;
    }
    // A download already under way has its own waiting routine; a second one would show the
    // content twice.
    if (item->loadProcess) return;
    // A file seen earlier in the run may have gone since; only this download decides now.
    item->isload = false;
    // The flags are cleared before the download starts, so a starter that fails at once leaves
    // loadError set for the routine to find.
    startRoutine(video ? whileVideoLoad(item) : whilePictureLoad(item));
    news::contentStarter()(video ? item->video : item->picture, item, video);
}

// The item is taken by value: the coroutine then owns a share of it and it outlives a replaced
// news list.
engine::Routine CanvasNews::whilePictureLoad(std::shared_ptr<NewsItem> item) {
    item->loadCancel = false;
    while (!item->isload && !item->loadError && !item->loadCancel) {
        // Once the canvas component is gone there is nothing to show on, and cancelling takes
        // precedence over both success and error below.
        if (!gameObject().getComponent<engine::Canvas>()) item->loadCancel = true;
        co_await engine::nextFrame();
    }
    if (item->loadCancel) co_return;
    if (item->loadError) {
        invoke("setErrorExit", kErrorExitDelay);
        co_return;
    }
    showPicture(contentName(*item));
}

engine::Routine CanvasNews::whileVideoLoad(std::shared_ptr<NewsItem> item) {
    item->loadCancel = false;
    while (!item->isload && !item->loadError && !item->loadCancel) {
        if (!gameObject().getComponent<engine::Canvas>()) item->loadCancel = true;
        // Whole percent, halves to the even one.
        const int percent = int(std::nearbyint(double(item->processload) * 100));
        if (textLoad) textLoad->text = menuText("LOADING_CONTENT") + " " + std::to_string(percent) + "%";
        co_await engine::nextFrame();
    }
    if (item->loadCancel) co_return;
    if (item->loadError) {
        invoke("setCloseButton", kErrorExitDelay);
        co_return;
    }
    // Playing a video changes the scene, so one that arrives after the player has left the news
    // canvas is only kept on disk.
    if (newsCanvasShown()) showVideo(contentName(*item));
}

void CanvasNews::showPicture(const std::string& filePathMy) {
    // contentPresent() looks only at the length, so decoding is the first check of the content
    // itself. A file that cannot be read takes the same failure path as a broken one.
    auto bytes = engine::appData().readAllBytes(filePathMy);
    auto image = bytes ? engine::Image::decode(*bytes) : std::nullopt;
    if (!image) {
        // A broken file would be taken for the picture at every press: fetch it again next time.
        engine::Log::warning("news: picture does not decode: " + filePathMy);
        engine::appData().remove(filePathMy);
        invoke("setErrorExit", kErrorExitDelay);
        return;
    }
    if (screenObject) {
        if (auto* raw = screenObject->getComponent<engine::RawImage>())
            raw->image = std::make_shared<const engine::Image>(std::move(*image));
        screenObject->setActive(true);
    }
    engine::Analytics::Params params{{"E002_NewsShowPicture", true}};
    if (!Balance::selectNews.empty() && Balance::numBanner >= 0 &&
        size_t(Balance::numBanner) < Balance::selectNews.size())
        params.emplace_back("E002_Picture", Balance::selectNews[size_t(Balance::numBanner)]->picture);
    record(params);
}

void CanvasNews::showVideo(const std::string& filePathMy) {
    auto full = engine::appData().path(filePathMy);
    // Must be set before the delayed scene change.
    Balance::urlNewsVideo = full ? full->string() : "";
    invoke("setSceneVideo", kVideoSceneDelay);
}

void CanvasNews::setSceneVideo() {
    if (canvasMainMenu) canvasMainMenu->setLoading();
    engine::scenes().load("004_Video");
}

void CanvasNews::setPress() {
    setShown(buttonClose, true);
    setShown(closeShade, true);
    if (Balance::linkButton.empty())
        setCloseButton();
    else
        setShown(buttonLink, true);
}

void CanvasNews::setButtonClick() {
    if (Balance::linkButton.empty()) return;
    news::openLink(Balance::linkButton, "news");
    record({{"E002_PictureClick", true}, {"E002_PictureLink", Balance::linkButton}});
}

void CanvasNews::setCloseButton() {
    for (auto* obj : {buttonLink, buttonClose, closeShade, screenObject}) setShown(obj, false);
    // The objects are hidden in any case, but the menu is switched back only when the news canvas
    // is the one showing.
    if (newsCanvasShown() && canvasMainMenu) canvasMainMenu->setExittoMainMenu();
}

void CanvasNews::setErrorExit() {
    if (canvasMainMenu) canvasMainMenu->setExittoMainMenu();
}

void CanvasNews::setDES() {
    // Leaving before startDES is cleared keeps the request pending until there is a video to play.
    if (!Balance::objDes) return;
    Balance::startDES = false;
    Balance::linkButton = "";
    // The canvas comes up before the load because whileVideoLoad() plays the finished video only
    // while it is shown.
    if (canvasMainMenu) canvasMainMenu->setNewsCanvas();
    loadVideo(Balance::objDes);
}

bool CanvasNews::newsCanvasShown() const { return EscapeGuard::ownCanvasShown(*this); }

void CanvasNews::reportState(engine::Json& state) const {
    state["items"] = int(newsArray.size());
    state["selectNews"] = int(Balance::selectNews.size());
    state["numBanner"] = Balance::numBanner;
    state["flashing"] = Balance::setFlashNews;
    state["buttonNewsShown"] = buttonNews && buttonNews->activeSelf();
    auto* image = buttonNews ? buttonNews->getComponent<engine::UIImage>() : nullptr;
    // Reported apart from the shown state: during blinking the button stays active while its image
    // goes on and off.
    state["buttonNewsImage"] = image && image->enabled;
    state["pictureShown"] = screenObject && screenObject->activeSelf();
    state["linkShown"] = buttonLink && buttonLink->activeSelf();
    state["closeShown"] = buttonClose && buttonClose->activeSelf();
    state["des"] = Balance::objDes ? Balance::objDes->id : "";
    state["linkButton"] = Balance::linkButton;
}
