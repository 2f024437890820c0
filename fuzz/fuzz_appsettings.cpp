// fuzz_appsettings.cpp -- app.xml: settings that read must give a usable key, IV and news address.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "game/loadsave/AppSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto settings = AppSettings::parse(input, error);
    FUZZ_CHECK(settings || !error.empty());
    if (!settings) return 0;
    // The host goes into the feed address as it is: it must not be able to change the path.
    FUZZ_CHECK(settings->valid && !settings->newsHost.empty() &&
               settings->newsHost.find_first_of("/?#@ ") == std::string::npos);
    const std::string url = settings->newsFeedUrl();
    FUZZ_CHECK(url.compare(0, 8, "https://") == 0 &&
               url.substr(8 + settings->newsHost.size()) == AppSettings::kNewsPath);
    return 0;
}
