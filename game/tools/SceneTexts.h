// SceneTexts.h -- captions and pages of the scenes' text sections in assets/texts/*.txt, in the
// language the game shows: Russian when the Russian file has the entry, else English.
#pragma once
#include <string>

// The text of the "KEY=text" line `key` in section [section]; the key itself (and a log line) when
// neither language has it.
std::string sceneCaption(const std::string& section, const std::string& key);
// The whole section [name]; "" (and a log line) when neither language has it.
std::string sceneSection(const std::string& name);
