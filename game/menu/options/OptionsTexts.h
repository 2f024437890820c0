// OptionsTexts.h -- the options scene's captions ("KEY=text" lines of the [options] section of
// assets/texts/*.txt) and its pages (sections "[options NAME]"), in the system language.
#pragma once
#include <string>

#include "game/tools/SceneTexts.h"

// The caption in Russian when the system language is Russian and it has one, else in English;
// the key itself (and a log line) when neither has it.
inline std::string optionsText(const std::string& key) { return sceneCaption("options", key); }
// The whole section "[options NAME]", chosen the same way; "" when there is none.
inline std::string optionsSection(const std::string& name) { return sceneSection("options " + name); }
// The help page "[options help NAME]".
inline std::string optionsHelp(const std::string& name) { return optionsSection("help " + name); }
