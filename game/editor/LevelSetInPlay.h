// LevelSetInPlay.h -- which level set Balance::levelsArray holds: the shipped one, or a user set
// (or the editor's one level) while the shipped set waits in Balance::levelsArrayMain.
#pragma once
#include <string>
#include <vector>

class LevelSetInPlay {
public:
    // `name` is the set's file name; "" for the one level the editor tries.
    static void useUser(const std::string& name, std::vector<std::string> levels);
    static void useShipped();
    // The shipped set always holds its "" at index 0, so a kept set is never empty.
    static bool userInPlay();
};
