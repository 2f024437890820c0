// EditorTexts.h -- the captions of the controls scene in the language the game shows.
#pragma once
#include <string>

#include "game/tools/SceneTexts.h"

// The text under `key` in the [controls] section of the language's text file; English when the
// language lacks it, the key itself when English does too.
inline std::string editorText(const std::string& key) { return sceneCaption("controls", key); }
