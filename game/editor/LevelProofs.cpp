// LevelProofs.cpp -- reads and writes the side file of proven levels, one hash a line.
#include "game/editor/LevelProofs.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AppData.h"
#include "game/editor/UserLevelSets.h"
#include "game/levels/LevelString.h"

std::string LevelProofs::fileFor(const std::string& setFile) {
    return std::string(UserLevelSets::kFolder) + "/" + std::filesystem::path(setFile).stem().string() + ".proofs";
}

std::string LevelProofs::hashOf(const std::string& level) {
    // The set file lays a level out in rows: the hash is of its cells, not of the layout.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : LevelString::clean(level)) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen digits and the terminator; the zero padding keeps small hashes at the length read()
    // insists on.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::set<std::string> LevelProofs::read(const std::string& setFile) {
    std::set<std::string> out;
    if (!engine::services().appData) return out;
    auto& data = engine::appData();
    if (!data.idle()) data.waitIdle();  // a proof just added may still be on its way to the disk
    const std::string name = fileFor(setFile);
    if (!data.exists(name)) return out;
    if (data.length(name) > int64_t(kMaxFileBytes)) {
        engine::Log::warning(name + " is larger than " + std::to_string(kMaxFileBytes) +
                             " bytes: no level counts as proven");
        return out;
    }
    auto bytes = data.readAllBytes(name);
    if (!bytes) return out;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() != 16 || line.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        out.insert(line);
    }
    return out;
}

bool LevelProofs::proven(const std::string& setFile, const std::string& level) {
    return read(setFile).count(hashOf(level)) > 0;
}

void LevelProofs::add(const std::string& setFile, const std::string& level) {
    if (!engine::services().appData) return;
    auto hashes = read(setFile);
    if (!hashes.insert(hashOf(level)).second) return;
    std::string text;
    for (const auto& h : hashes) text += h + "\n";
    // A hash and its newline take 17 bytes, so 3855 fit in 65536. Beyond that the old file stays,
    // since read() would take a larger one as holding no proofs.
    if (text.size() > kMaxFileBytes) return;  // some 3800 proofs: far more than a set holds
    engine::appData().writeBytes(fileFor(setFile), std::vector<uint8_t>(text.begin(), text.end()));
}
