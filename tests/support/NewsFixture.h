// NewsFixture.h -- tools/news-fixture started for one test: HTTPS on 127.0.0.1, a free port.
#pragma once
#include <filesystem>
#include <string>

namespace testing_support {

class NewsFixture {
public:
    // Serves `root` (tests/data/news by default); the state folder holds its certificates.
    explicit NewsFixture(const std::filesystem::path& state, const std::filesystem::path& root = defaultRoot());
    ~NewsFixture();  // ends the server
    NewsFixture(const NewsFixture&) = delete;
    NewsFixture& operator=(const NewsFixture&) = delete;

    // False with the reason when the server did not come up; a test then fails on it.
    bool ready() const { return port_ > 0; }
    const std::string& failure() const { return failure_; }

    // "https://127.0.0.1:PORT/PATH" (PATH without its leading slash).
    std::string url(const std::string& path) const;
    // The same path on the listener whose certificate comes from an authority nobody trusts.
    std::string untrustedUrl(const std::string& path) const;
    const std::string& caFile() const { return caFile_; }
    int port() const { return port_; }
    // Paths of the requests served so far, oldest first.
    std::string requestLog() const;

    static std::filesystem::path defaultRoot();

private:
    std::filesystem::path state_;
    int pid_ = -1;
    int port_ = 0, untrustedPort_ = 0;
    std::string caFile_, failure_;
};

}  // namespace testing_support
