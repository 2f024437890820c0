// UserTopTen.h -- the top ten of a user level set: its own small file beside the set
// ("levels/NAME.top"), swapped into Balance's table while its game over is shown, so the shipped
// set's table and its record keep their format and only ever hold shipped-set games.
#pragma once
#include <optional>
#include <string>

#include "game/Balance.h"

class UserTopTen {
public:
    static constexpr size_t kMaxFileBytes = 4096;

    // "levels/mine.top" for "mine.xml".
    static std::string fileFor(const std::string& setFile);
    // The set's table into Balance::nameTopLocal / valueTopLocal, the shipped one kept aside.
    static void swapIn(const std::string& setFile);
    // Queues an atomic write of the table in play to the set's file.
    static void save();
    // The shipped table back.
    static void swapOut();
    static bool swappedIn() { return !Balance::topSetName.empty(); }

    // One line a row, best first: the score, a tab, the name.
    static std::string toText(const Balance::TopNames& names, const Balance::TopScores& scores);
    // Nothing for text that is not ten such rows.
    static bool fromText(const std::string& text, Balance::TopNames& names, Balance::TopScores& scores);
};
