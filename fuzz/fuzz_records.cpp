// fuzz_records.cpp -- stored lines and records from a damaged or hostile file: decrypt, loadVar, loadRating.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"
#include "game/Balance.h"
#include "game/Loading.h"
#include "game/loadsave/CrpData.h"
#include "game/loadsave/RecordText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    Balance::resetToDefaults();
    // The input as a stored line, and as the record text a line could decrypt to.
    const std::string record = CrpData::decrypt(input);
    for (const std::string* text : {&record, &input}) {
        Loading::loadVar(*text);
        Loading::loadRating(*text);
    }
    // Whatever was read must still write a record of 27 fields.
    FUZZ_CHECK(RecordText::split(Balance::saveVarString(), '&').size() == 27);
    return 0;
}
