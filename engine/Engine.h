// Engine.h -- where engine code and game code reach the running services.
// The App fills these at start-up; unit tests fill only what they use.
#pragma once

namespace engine {

class Clock;
class Random;
class SceneManager;
class Scene;
class Input;
class Audio;
class UISystem;
class Renderer;
class SpriteLibrary;
class AppData;
class Resources;
struct Device;
class Analytics;
class Browser;
class Http;
class App;

struct Services {
    Clock* clock = nullptr;
    Random* random = nullptr;
    SceneManager* scenes = nullptr;
    Input* input = nullptr;
    Audio* audio = nullptr;
    UISystem* ui = nullptr;
    Renderer* renderer = nullptr;
    SpriteLibrary* sprites = nullptr;
    AppData* appData = nullptr;
    Resources* resources = nullptr;
    Device* device = nullptr;
    Analytics* analytics = nullptr;
    Browser* browser = nullptr;
    Http* http = nullptr;
    App* app = nullptr;
};

Services& services();

// Shorthands; each expects its service to be present.
Clock& clock();
Random& random();
SceneManager& scenes();
Scene* currentScene();
Input& input();
Audio& audio();
UISystem& ui();
SpriteLibrary& sprites();
AppData& appData();
Resources& resources();
Device& device();
Analytics& analytics();
Browser& browser();
Http& http();
App& app();

}  // namespace engine
