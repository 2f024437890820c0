// LoadSaveLine.cpp -- line files through engine::appData(), whose writes are atomic and queued.
#include "game/loadsave/LoadSaveLine.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AppData.h"
#include "game/loadsave/AppSettings.h"

LoadSaveLine::LoadSaveLine() {
    bind("createFile", [this] { createFile(); });
}

void LoadSaveLine::remember(const std::string& fileName) {
    fileName_ = fileName;
    fileRecord = engine::appData().folder().string() + "/" + fileName;
}

std::string LoadSaveLine::loadData(const std::string& _fileName) {
    remember(_fileName);
    if (pausedPose) return "";
    std::string line;
    auto& data = engine::appData();
    if (data.exists(fileName_)) {
        if (data.length(fileName_) <= kMaxFileBytes) {
            auto lines = data.readLines(fileName_);
            if (!lines.empty()) line = lines.back();
        }
    } else {
        // The start-up loader asks for its next stage with the same delay after this, and calls
        // due together run in order, so the file exists before fileRecord moves on.
        invoke("createFile", 0.5f);
    }
    pausedPose = false;
    return line;
}

void LoadSaveLine::saveData(const std::string& _fileName, const std::string& stringData,
                            std::function<void(bool saved)> onSaved) {
    remember(_fileName);
    if (pausedPose) return;
    pausedPose = true;
    auto& data = engine::appData();
    // Without the cipher settings no line we could write would read back: keep the old file.
    if (data.exists(fileName_) && AppSettings::current().valid)
        data.writeLine(fileName_, stringData, std::move(onSaved));
    pausedPose = false;
}

void LoadSaveLine::createFile() {
    auto& data = engine::appData();
    if (fileName_.empty() || data.exists(fileName_) || !data.writable()) return;
    data.create(fileName_, [file = fileRecord](bool ok) {
        if (ok)
            engine::Log::info("create new file " + file);
        else
            engine::Log::error("could not create " + file);
    });
}
