// Browser.h -- opens web addresses in the system browser.
// Addresses come from the news feed, so only plain http(s) addresses are passed on; headless,
// the request is only recorded, so tests never start a browser.
#pragma once
#include <string>
#include <vector>

namespace engine {

class Browser {
public:
    // True when the address was accepted (and opened, or recorded when headless).
    bool open(const std::string& url);

    void setHeadless(bool on) { headless_ = on; }
    bool headless() const { return headless_; }
    // Accepted addresses, in order (headless or not).
    const std::vector<std::string>& opened() const { return opened_; }

    // http:// or https:// with a host, no spaces or control characters, of a sane length.
    static bool acceptable(const std::string& url);

private:
    bool headless_ = false;
    std::vector<std::string> opened_;
};

}  // namespace engine
