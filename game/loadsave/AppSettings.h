// AppSettings.h -- the program's fixed settings from assets/settings/app.xml, read once per process.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct AppSettings {
    static constexpr const char* kFile = "settings/app.xml";
    static constexpr const char* kNewsPath = "/Gildmole/gmnews_1_48/news.xml";

    bool valid = false;  // false when the file is missing or broken: saved files are then left alone
    std::array<uint8_t, 8> iv{};
    std::array<uint8_t, 8> fallbackKey{};
    std::string newsHost;

    std::string newsFeedUrl() const { return "https://" + newsHost + kNewsPath; }

    // Through engine::resources() when it is set up, else from the default asset folder.
    // A failure is logged once and tried again at the next call.
    static const AppSettings& current();
    static std::optional<AppSettings> parse(const std::string& xml, std::string& error);
};
