// NewsScreen.cpp -- news "CanvasNews": a picture of the feed (or the progress of a video); a press on
// it offers the link and the way back over a shade. Alarms open here by themselves.
#include "engine/scene/Scene.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/menu/MainMenuHub.h"
#include "game/menu/news/CanvasNews.h"
#include "game/tools/SceneTexts.h"
#include "scenes/menu/Parts.h"

namespace scenes::menu {

using namespace engine;
using kit::kCentre;

NewsScreen buildNews(kit::Builder& b) {
    GameObject& obj = b.canvas("CanvasNews", kit::kOrderScreen);
    b.background(obj, "NewsBackground");
    auto& news = obj.addComponent<CanvasNews>();
    title(b, obj, "NewsTitle", menuText("NEWS"), {0, -40}, 56).bold = true;
    Text& loading = b.text(obj, "textLoad", menuText("LOADING_CONTENT"), kCentre, {0, 0}, {900, 60}, 36);
    auto& screen = b.scene.createObject("screenObject", &obj);
    // Between the title and the back button.
    screen.addComponent<UIElement>().place(kCentre, {0, 2}, {854, 480});
    screen.addComponent<RawImage>();
    auto& press = screen.addComponent<Button>();
    auto& shade = kit::ui::fill(b.scene, obj, "closeShade", kit::kShade);
    auto& link = b.primary(obj, "buttonLink", menuText("OPEN_LINK"), kCentre, {-190, 0}, {340, 96}, 40);
    auto& close = b.secondary(obj, "buttonClose", menuText("CLOSE"), kCentre, {190, 0}, {340, 96}, 40);
    // Always there: an entry without a picture, or one still loading, is left with it.
    auto& back = b.secondary(obj, "ButtonNewsBack", menuText("BACK"), kit::kBottomLeft, {130, 44}, {200, 64}, 30);
    return {obj, news, loading, screen, press, shade.gameObject(), link, close, back};
}

void wire(NewsScreen& s, MainMenuHub& menu) {
    CanvasNews& news = s.news;
    news.textLoad = &s.loading;
    news.screenObject = &s.screen;
    news.closeShade = &s.shade;
    news.buttonLink = &s.link.gameObject();
    news.buttonClose = &s.close.gameObject();
    s.press.onClick = [&news] { news.setPress(); };
    s.link.onClick = [&news] { news.setButtonClick(); };
    s.close.onClick = [&news] { news.setCloseButton(); };
    s.back.onClick = [&news] { news.setCloseButton(); };
    kit::ui::focusOnShow(s.obj, {&s.press, &s.back});
    news.canvasMainMenu = &menu;
    menu.canvasNewsObj = &news;
}

}  // namespace scenes::menu
