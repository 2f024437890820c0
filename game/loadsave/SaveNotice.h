// SaveNotice.h -- what the player must hear about the saved files: a save that could not be read
// (kept under another name, never overwritten unseen), or a data folder this copy cannot save to.
// The start-up gathers it, the main menu shows it once.
#pragma once
#include <string>
#include <vector>

class SaveNotice {
public:
    static constexpr int kKeptCopies = 3;  // newest copies of unreadable saves kept per file

    // `name` exists and holds something, but not a record of ours for this device: copies it to
    // "<name>.unreadable-<UTC time>" before anything can write over it, and logs where.
    static void keepUnreadable(const std::string& name);
    // The copy's name for a UTC time.
    static std::string asideName(const std::string& name, long long unixSeconds);

    // Whether there is something to tell, and the text in the language of the game.
    static bool pending();
    static std::string text();
    static void dismiss() { dismissed_ = true; }
    static void reset();  // for tests

    inline static std::vector<std::string> kept;  // full paths of this run's copies

private:
    inline static bool dismissed_ = false;
    inline static bool unreadable_ = false;
};
