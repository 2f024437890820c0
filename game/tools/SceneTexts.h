// SceneTexts.h -- captions and pages of the scenes' text sections in assets/texts/*.txt, in the
// language the game shows: Russian when the Russian file has the entry, else English.
#pragma once
#include <string>

// The text of the "KEY=text" line `key` in section [section]; the key itself (and a log line) when
// neither language has it.
std::string sceneCaption(const std::string& section, const std::string& key);
// The whole section [name]; "" (and a log line) when neither language has it.
std::string sceneSection(const std::string& name);

// The sections of the menu (with its top ten and game over windows) and of the game scene.
inline std::string menuText(const std::string& key) { return sceneCaption("menu", key); }
inline std::string gameText(const std::string& key) { return sceneCaption("game", key); }

// Characters (UTF-8 code points) of a text: what paging and wrapping count, as a Cyrillic letter
// takes two bytes.
size_t textLength(const std::string& text);
