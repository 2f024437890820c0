// LoadSaveLine.h -- a scene's store of one-line files in the app data folder.
// A file holds one stored line and a line break; reading takes its last line.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Behaviour.h"

class LoadSaveLine : public engine::Behaviour {
public:
    // Larger files are not line files of ours; they read as nothing saved.
    static constexpr int64_t kMaxFileBytes = 1 << 20;

    std::string fileRecord;  // full path of the file of the latest read or write
    bool pausedPose = false;  // a write is in progress: reads and writes do nothing

    LoadSaveLine();

    // The stored line, or "". A missing file is created empty 0.5 s later ("createFile"),
    // so this needs the behaviour to be on a scene object.
    std::string loadData(const std::string& _fileName);
    // Replaces the file's content with `stringData` and a line break. A missing file is not
    // created; the write is dropped. The write is queued: reads see the new line at once, the disk
    // a little later, and `onSaved` runs inside AppData::poll once the outcome is known (never
    // for a dropped write).
    void saveData(const std::string& _fileName, const std::string& stringData,
                  std::function<void(bool saved)> onSaved = {});
    // Creates the file of fileRecord empty unless it exists.
    void createFile();
    bool getPause() const { return pausedPose; }

private:
    void remember(const std::string& fileName);
    std::string fileName_;  // fileRecord relative to the app data folder
};
