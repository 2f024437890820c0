// PrivacyPolicy.h -- the address of the privacy-policy page: https, the host from the settings
// file, a fixed path.
#pragma once
#include <optional>
#include <string>

struct PrivacyPolicy {
    static constexpr const char* kFile = "settings/app.xml";
    static constexpr const char* kPath = "/Privacy_Policy/privacy_policy_Gildmole.html";

    // The page's address from the settings text, or nothing with `why` saying what is wrong. The
    // host must be a bare host name (letters, digits, '-' and '.', an optional ":port").
    static std::optional<std::string> address(const std::string& settingsXml, std::string& why);
    // Opens the page through the browser service. An unusable setting opens nothing and is logged.
    static bool open();
};
