// Http.h -- HTTPS GET over libcurl's multi interface, driven by poll() on the main thread.
//
// Nothing here waits on the network: get() and download() only queue the transfer, and poll(),
// which the frame loop calls once a step, moves every transfer on by what the sockets allow and
// delivers the ones that ended. Addresses come from a feed we do not control, so the rules are
// fixed rather than configurable: https only, for the first request and for every redirect; the
// peer's certificate and host name verified (a test may name its own CA file, never switch the
// check off); at most kMaxRedirects redirects; a body over its cap stopped where it is counted.
// A request handle owns its transfer: dropping the handle stops it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Resources;

struct HttpOptions {
    int64_t maxBytes = 256 * 1024;  // a longer body ends the transfer with an error
    long connectTimeoutSeconds = 10;
    // A body slower than this many bytes per second for lowSpeedSeconds is given up.
    long lowSpeedBytesPerSecond = 1;
    long lowSpeedSeconds = 20;
    long maxRedirects = 5;  // clamped to Http::kMaxRedirects
};

class Http;

class HttpRequest {
public:
    struct Transfer;
    explicit HttpRequest(std::shared_ptr<Transfer> t) : t_(std::move(t)) {}
    ~HttpRequest();  // a transfer still running stops here; its file is left as far as it got
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& url() const;
    bool done() const;
    bool succeeded() const;  // done, a 2xx answer and no error
    // Share of a body of known length received, 0 to 1; 0 while the length is unknown, 1 once
    // succeeded.
    double progress() const;
    int64_t bytesReceived() const;
    long responseCode() const;  // of the last answer (after redirects); 0 when none came
    const std::string& error() const;  // empty while running and on success
    const std::string& body() const;  // the body, for get(); empty for download()

private:
    std::shared_ptr<Transfer> t_;
};

class Http {
public:
    static constexpr long kMaxRedirects = 5;
    static constexpr const char* kSettingsFile = "settings/http.json";

    Http();
    ~Http();  // stops every transfer still running
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Reads the timeouts and the per-kind caps ("feed", "picture", ...) of kSettingsFile.
    // A missing or broken file keeps the defaults and says why in `error`.
    bool loadSettings(const Resources& resources, std::string& error);
    bool parseSettings(const std::string& json, std::string& error);
    // The options for a kind of body; an unknown kind gets the defaults.
    HttpOptions options(const std::string& kind) const;

    // A PEM file of the authorities to trust instead of the system's; empty for the system's.
    void setCaFile(std::string path) { caFile_ = std::move(path); }
    const std::string& caFile() const { return caFile_; }

    // The body kept in memory.
    std::unique_ptr<HttpRequest> get(const std::string& url, const HttpOptions& options);
    // The body written into `file` as it comes (its folder is made); the file is created at once.
    std::unique_ptr<HttpRequest> download(const std::string& url, const std::filesystem::path& file,
                                          const HttpOptions& options);

    void poll();
    size_t running() const;
    // Headless tests only: each poll() waits until every transfer has ended (each is bounded by its
    // timeouts), so a script sees a transfer's result at the same game time on any machine. A
    // window never does this.
    void setSettleEachPoll(bool on) { settleEachPoll_ = on; }

private:
    friend class HttpRequest;
    struct Impl;
    std::unique_ptr<HttpRequest> start(const std::string& url, const std::filesystem::path* file,
                                       const HttpOptions& options);
    void stop(HttpRequest::Transfer& t);

    std::unique_ptr<Impl> impl_;
    std::string caFile_;
    bool settleEachPoll_ = false;
};

}  // namespace engine
