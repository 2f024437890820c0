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
    // Whatever was read must still write a record of 27 fields, and a 28th for a name read, which
    // must come back unchanged and within the name's rules.
    const auto fields = RecordText::split(Balance::saveVarString(), '&');
    FUZZ_CHECK(fields.size() == (Balance::isNamePlayer ? 28u : 27u));
    if (Balance::isNamePlayer) {
        FUZZ_CHECK(RecordText::nameFromField(fields[27]) == Balance::namePlayer);
        FUZZ_CHECK(RecordText::cleanName(Balance::namePlayer) == Balance::namePlayer);
    }
    return 0;
}
