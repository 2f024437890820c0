// main.cpp -- Brickfire's entry point.
#include <SDL_main.h>  // on Android, renames main to the SDL_main that SDL's activity calls

#include <cstdio>
#include <string>

#include "app/BrickfireGame.h"
#include "engine/app/App.h"

int main(int argc, char** argv) {
    engine::AppConfig config = BrickfireGame::defaultConfig();
    std::string error;
    if (!engine::parseCommandLine(argc, argv, config, error)) {
        std::fprintf(stderr, "brickfire: %s\n", error.c_str());
        return 2;
    }
    if (config.showHelp || config.showVersion) {
        std::fputs(config.showHelp ? engine::help(config).c_str() : ("brickfire " + config.version + "\n").c_str(),
                   stdout);
        return 0;
    }
    BrickfireGame game;
    engine::App app;
    return app.run(config, &game);
}
