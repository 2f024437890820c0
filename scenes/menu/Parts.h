// Parts.h -- what the main menu's screens share (the title, the level previews, the framed window)
// and each screen's builder and wiring.
//
// Screens that show without the backdrop (new game, continue, story, news, loading) bring their own
// full-screen background. Colours follow the scheme through one SetColorElement: titles in the text
// colour, backgrounds in the background colour, the main buttons in the treasure colour and the
// robot in the robot colour. The brick rows take the brick colour directly: there are more bricks
// than the floor group has slots. Each screen is built by build...() into a struct of the parts its
// behaviour needs and wired by wire(); scenes/menu/MenuScene.cpp calls them in the order that the
// objects and components must be made in (it decides drawing, update and focus order).
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "scenes/kit/Builder.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Scene;
class Text;
}  // namespace engine
class CanvasContinueGame;
class CanvasExit;
class CanvasNewGame;
class CanvasNews;
class CanvasUpdate;
class CreateScreen;
class LevelPreviewCanvas;
class LevelSetSwitch;
class MainMenuHub;

namespace scenes::menu {

class StoryPager;

// A title at the top, its rect 1.3 times its font size high.
engine::Text& title(kit::Builder& b, engine::GameObject& parent, const std::string& name, const std::string& text,
                    engine::Vec2 pos, float size = 72);
// A level preview with its frame, `dim` its brightness (the side ones are dimmed).
engine::RawImage& preview(kit::Builder& b, engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                          engine::Vec2 size, float dim);
// A dark window in the middle of the screen, framed in the brick colour.
engine::GameObject& window(kit::Builder& b, engine::GameObject& canvas, const std::string& name, engine::Vec2 size);
// The level preview's tiles of both skins.
void setTiles(CreateScreen& cs);

// The three previews and the level and lives lines of the level pickers.
struct LevelPicker {
    engine::RawImage& centre;
    engine::RawImage& left;
    engine::RawImage& right;
    engine::Text& level;
    engine::Text& lives;
};
void wire(LevelPicker& p, LevelPreviewCanvas& canvas, MainMenuHub& menu);

// The main menu "CanvasMainMenu"; MainMenuHub sits on it, so its Escape test watches this canvas.
struct MainScreen {
    engine::GameObject& obj;
    MainMenuHub& menu;
    engine::Button& newGame;
    engine::Button& cont;
    engine::Button& tutorial;
    engine::Button& options;
    engine::Button& controls;
    engine::Button& editor;
    engine::Button& story;
    engine::Button& exit;
    engine::Button& news;
};
MainScreen buildMainScreen(kit::Builder& b);
void wire(MainScreen& s, CanvasNewGame& newGame);

// New game "CanvasNewGame": the level choice.
struct NewGameScreen {
    engine::GameObject& obj;
    CanvasNewGame& newGame;
    LevelPicker picker;
    engine::GameObject& lock;
    engine::Button& arrowLeft;
    engine::Button& arrowRight;
    engine::Button& start;
    engine::Button& tutorial;
    engine::Button& back;
    engine::Button& levelSet;
    LevelSetSwitch& setSwitch;
};
NewGameScreen buildNewGame(kit::Builder& b);
void wire(NewGameScreen& s, MainMenuHub& menu);

// Continue "CanvasContinue": the game that was left.
struct ContinueScreen {
    engine::GameObject& obj;
    CanvasContinueGame& cont;
    LevelPicker picker;
    engine::Button& play;
    engine::Button& back;
};
ContinueScreen buildContinue(kit::Builder& b);
void wire(ContinueScreen& s, MainMenuHub& menu);

// News "CanvasNews": a picture of the feed (or the progress of a video); a press on it offers the
// link and the way back over a shade.
struct NewsScreen {
    engine::GameObject& obj;
    CanvasNews& news;
    engine::Text& loading;
    engine::GameObject& screen;
    engine::Button& press;
    engine::GameObject& shade;
    engine::Button& link;
    engine::Button& close;
    engine::Button& back;
};
NewsScreen buildNews(kit::Builder& b);
void wire(NewsScreen& s, MainMenuHub& menu);

// The update notice "CanvasUpdate".
struct UpdateWindow {
    engine::GameObject& obj;
    CanvasUpdate& update;
    engine::Text& current;
    engine::Text& latest;
    engine::Button& go;
    engine::Button& later;
};
UpdateWindow buildUpdate(kit::Builder& b);
void wire(UpdateWindow& s, MainMenuHub& menu);

// The story "CanvasStory", a page at a time; `text` is the whole story, which the menu writes.
struct StoryScreen {
    engine::GameObject& obj;
    engine::Text& text;
    StoryPager& pager;
    engine::Text& page;
    engine::Text& pageNumber;
    engine::Button& previous;
    engine::Button& next;
    engine::Button& back;
};
StoryScreen buildStory(kit::Builder& b);
void wire(StoryScreen& s, MainMenuHub& menu);

// The exit question "CanvasExit".
struct ExitWindow {
    engine::GameObject& obj;
    CanvasExit& exit;
    engine::Button& yes;
    engine::Button& no;
};
ExitWindow buildExitQuestion(kit::Builder& b);
void wire(ExitWindow& s, MainMenuHub& menu);

// The saved-files notice "CanvasNotice": a window over the menu, closed with its button, Escape or
// the pad's back; `text` is written by the menu.
struct NoticeWindow {
    engine::GameObject& obj;
    engine::Text& text;
    engine::Button& ok;
};
NoticeWindow buildNotice(kit::Builder& b);
void wire(NoticeWindow& s, MainMenuHub& menu);

}  // namespace scenes::menu
