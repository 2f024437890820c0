// LevelProofs.h -- which levels of a user set the route planner has proven finishable with robots
// off: a side file "levels/NAME.proofs" beside the set (one hash of a level string a line), so the
// set file keeps exactly the shipped set's format. A level edited after its proof loses the mark.
#pragma once
#include <set>
#include <string>

class LevelProofs {
public:
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    // The side file of a set file ("my_levels.xml" -> "levels/my_levels.proofs").
    static std::string fileFor(const std::string& setFile);
    // 16 hex digits (FNV-1a, 64 bits) of the level string's cells, whatever its layout.
    static std::string hashOf(const std::string& level);
    // The proven hashes; lines that are not a hash are left out, an oversized file reads as none.
    static std::set<std::string> read(const std::string& setFile);
    static bool proven(const std::string& setFile, const std::string& level);
    // Adds the level's hash and writes the side file atomically.
    static void add(const std::string& setFile, const std::string& level);
};
