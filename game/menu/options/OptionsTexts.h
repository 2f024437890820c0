// OptionsTexts.h -- the options scene's captions ("KEY=text" lines of the [options] section of
// assets/texts/*.txt) and its pages (sections "[options NAME]"), in the system language.
#pragma once
#include <string>

// The caption in Russian when the system language is Russian and it has one, else in English;
// the key itself (and a log line) when neither has it.
std::string optionsText(const std::string& key);
// The whole section "[options NAME]", chosen the same way; "" when there is none.
std::string optionsSection(const std::string& name);
// The help page "[options help NAME]".
inline std::string optionsHelp(const std::string& name) { return optionsSection("help " + name); }
