// Loading.cpp -- the start-up loader. Each stage reads one file and asks for the next after the
// same delay that a missing file's creation was asked for, so that file exists before the store
// moves on to the next one.
#include "game/Loading.h"

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppData.h"
#include "engine/services/Device.h"
#include "engine/ui/Text.h"
#include "game/Balance.h"
#include "game/PlayerInput.h"
#include "game/loadsave/CrpData.h"
#include "game/loadsave/LoadSaveLine.h"
#include "game/loadsave/Records.h"
#include "game/loadsave/SaveNotice.h"
#include "game/tools/SceneTexts.h"

namespace {
constexpr const char* kControlFile = "control148.dgm";
constexpr const char* kVarFile = "var148.dgm";
constexpr const char* kRatingFile = "rating148.dgm";

// The record of a saved file, or "". A file with content that gives no record (damaged, or
// written with another device's key) is copied aside first: the next save would overwrite it.
std::string readRecord(LoadSaveLine* store, const char* file) {
    if (!store) return "";
    std::string line = store->loadData(file);
    std::string record = line.empty() ? "" : CrpData::decrypt(line);
    if (record.empty() && engine::appData().length(file) > 0) SaveNotice::keepUnreadable(file);
    return record;
}
}  // namespace

Loading::Loading() {
    bind("setLoadXml", [this] { setLoadXml(); });
    bind("endLoad_one", [this] { endLoad_one(); });
    bind("endLoad_two", [this] { endLoad_two(); });
    bind("endLoad_end", [this] { endLoad_end(); });
}

void Loading::awake() {
    if (version) version->text = menuText("VERSION") + " " + Balance::nVer;
    PlayerInput::ensureCreated();
    Balance::setStart();
}

void Loading::setLoadXml() {
    stage_ = "control";
    Balance::controlLine = readRecord(loadSave, kControlFile);
    invoke("endLoad_one", kStageDelay);
}

void Loading::endLoad_one() {
    stage_ = "var";
    std::string record = readRecord(loadSave, kVarFile);
    if (!record.empty()) loadVar(record);
    varLoaded = true;
    setFPS();
    invoke("endLoad_two", kStageDelay);
}

void Loading::endLoad_two() {
    stage_ = "rating";
    std::string record = readRecord(loadSave, kRatingFile);
    if (!record.empty()) loadRating(record);
    invoke("endLoad_end", kStageDelay);
}

void Loading::endLoad_end() {
    stage_ = "done";
    engine::scenes().load(Balance::skinSelect ? "000_SelectStyle" : "001_MainMenu");
}

void Loading::loadVar(const std::string& _loadVar) { Records::readVar(_loadVar); }

void Loading::loadRating(const std::string& _loadRat) { Records::readRating(_loadRat); }

int Loading::frameRateFor(int frameRateChoice, int displayRefreshRate, int current) {
    int rate = current;
    switch (frameRateChoice) {
        case 0: rate = displayRefreshRate > kDefaultFrameRate ? displayRefreshRate : kDefaultFrameRate; break;
        case 1: rate = 60; break;
        case 2: rate = 45; break;
        case 3: rate = 30; break;
        default: break;
    }
    // A target of 0 would mean "unlimited" to the frame loop; no choice asks for that.
    return rate > 0 ? rate : kDefaultFrameRate;
}

void Loading::setFPS() {
    auto& s = engine::services();
    int display = s.app ? engine::app().displayRefreshRate() : s.device ? s.device->refreshRate : 0;
    Balance::frameRate = frameRateFor(Balance::frameRateChoice, display, Balance::frameRate);
    if (s.app) {
        engine::app().setVsync(false);
        engine::app().setTargetFrameRate(Balance::frameRate);
    } else if (s.clock) {
        s.clock->setVsync(false);
        s.clock->setTargetFrameRate(Balance::frameRate);
    }
}

void Loading::saveVarAtExit() {
    if (!varLoaded || !engine::services().appData) return;
    LoadSaveLine store;
    auto& data = engine::appData();
    if (!data.writable()) {
        engine::Log::info("var not saved at exit: another copy of the game owns the data folder");
        return;
    }
    store.saveData(kVarFile, CrpData::encrypt(Balance::saveVarString()), [](bool saved) {
        if (saved)
            engine::Log::info("var saved at exit");
        else
            engine::Log::error("var could not be saved at exit");
    });
    // The program ends next, and no frame will poll again: wait for the file here, so the line
    // above is written only when it is true.
    data.waitIdle();
    data.poll();
}

void Loading::reportState(engine::Json& state) const {
    state["stage"] = stage_;
    if (engine::services().clock) state["targetFrameRate"] = engine::clock().targetFrameRate();
}
