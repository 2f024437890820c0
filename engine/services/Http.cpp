// Http.cpp -- the multi handle, one easy handle per transfer, and the settings file.
#include "engine/services/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/core/Json.h"
#include "engine/services/Resources.h"

namespace engine {

// Runs HTTP transfers on curl's multi interface and turns each outcome into a body or one error
// text. start() builds a Transfer, shared by the caller's HttpRequest and the transfers map, and
// queues its easy handle. poll() lets curl call onBody() and onProgress(), then passes each ended
// handle to finish() for the verdict and to stop() for release. The http pointer is set only while
// a transfer is queued, so a request dropped after that, or after Http has gone, does not reach
// back into it.
struct HttpRequest::Transfer {
    Http* http = nullptr;  // null once stopped or delivered
    CURL* easy = nullptr;
    std::string url;
    HttpOptions options;
    std::string body;
    std::FILE* file = nullptr;
    int64_t received = 0;
    bool overCap = false, writeFailed = false;
    curl_off_t lengthExpected = 0, lengthNow = 0;
    bool done = false;
    long responseCode = 0;
    std::string error;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // fclose() flushes what stdio still buffers, so a full disk may show only here; that counts as
    // a failed write. A second call finds file null and does nothing.
    void closeFile() {
        if (!file) return;
        if (std::fclose(file) != 0) writeFailed = true;
        file = nullptr;
    }
};

// The easy handle is the key because that is what a curl message carries. The shared pointer keeps
// the Transfer, whose raw address curl holds, alive until stop() erases the entry.
struct Http::Impl {
    CURLM* multi = nullptr;
    std::map<CURL*, std::shared_ptr<HttpRequest::Transfer>> transfers;
    HttpOptions defaults;
    std::map<std::string, int64_t> maxBytes;
};

namespace {

using Transfer = HttpRequest::Transfer;

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Returning fewer bytes than given makes curl abort with a write error, so the flags keep the real
// cause for finish(). The cap is inclusive: with 262000 of 262144 bytes received, a chunk of 144
// fits and one of 145 is refused whole.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t n = size * count;
    // Counted here as well as by CURLOPT_MAXFILESIZE, which trusts a length the server announced
    // and cannot see a body that comes without one.
    if (t.received + int64_t(n) > t.options.maxBytes) {
        t.overCap = true;
        return 0;
    }
    if (t.file) {
        if (std::fwrite(data, 1, n, t.file) != n) {
            t.writeFailed = true;
            return 0;
        }
    } else {
        t.body.append(data, n);
    }
    t.received += int64_t(n);
    return n;
}

int onProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    t.lengthExpected = dltotal;
    t.lengthNow = dlnow;
    return 0;
}

// Loopback addresses never go through a proxy: the test fixture lives there.
std::string noProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    // CURLOPT_NOPROXY replaces the environment's list, so that list is appended here. The
    // lower-case name wins; when it is set and not empty, the other is not read.
    for (const char* name : {"no_proxy", "NO_PROXY"})
        if (const char* env = std::getenv(name); env && *env) return list + "," + env;
    return list;
}

std::string capText(int64_t bytes) { return "body over the cap of " + std::to_string(bytes) + " bytes"; }

// The first matching cause gives the error text. The cap and the file are tested before curl's
// code, since an abort from onBody() arrives here as a plain write error.
void finish(Transfer& t, CURLcode code) {
    // Closing comes first so that a failed flush sets writeFailed before it is tested below.
    t.closeFile();
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.responseCode);
    t.done = true;
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        t.error = capText(t.options.maxBytes);
    } else if (t.writeFailed) {
        t.error = "cannot write the body to its file";
    } else if (code == CURLE_HTTP_RETURNED_ERROR) {
        t.error = "HTTP " + std::to_string(t.responseCode);
    } else if (code != CURLE_OK) {
        t.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    } else if (t.responseCode < 200 || t.responseCode > 299) {
        // CURLOPT_FAILONERROR catches only 400 and above; this turns away what is left outside
        // 2xx, such as a 304.
        t.error = "HTTP " + std::to_string(t.responseCode);
    }
}

// A null value leaves `out` at the caller's default and counts as success. Otherwise the number
// must be whole and within both ends: maxRedirects takes 0 to 5, so 2.5 and 6 both fail and `out`
// stays as it was.
bool readLong(const Json& j, const char* key, long low, long high, long& out, std::string& error) {
    const Json& v = j[key];
    if (v.isNull()) return true;
    if (!v.isNumber() || v.asNumber() != std::floor(v.asNumber()) || v.asNumber() < low || v.asNumber() > high) {
        error = std::string(key) + " is not a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    out = long(v.asNumber());
    return true;
}

}  // namespace

// ---- HttpRequest ----

HttpRequest::~HttpRequest() {
    if (t_->http) t_->http->stop(*t_);
}
const std::string& HttpRequest::url() const { return t_->url; }
bool HttpRequest::done() const { return t_->done; }
bool HttpRequest::succeeded() const { return t_->done && t_->error.empty(); }
double HttpRequest::progress() const {
    if (succeeded()) return 1;
    if (t_->lengthExpected <= 0) return 0;
    return std::clamp(double(t_->lengthNow) / double(t_->lengthExpected), 0.0, 1.0);
}
int64_t HttpRequest::bytesReceived() const { return t_->received; }
long HttpRequest::responseCode() const { return t_->responseCode; }
const std::string& HttpRequest::error() const { return t_->error; }
const std::string& HttpRequest::body() const { return t_->body; }

// ---- Http ----

Http::Http() : impl_(std::make_unique<Impl>()) {
    globalInit();
    impl_->multi = curl_multi_init();
}

Http::~Http() {
    // Requests may outlive this object, so each transfer is detached and marked done with an
    // error; its holder would otherwise wait for a poll() that cannot come. The local pointer
    // keeps the Transfer alive while stop() erases the map entry.
    while (!impl_->transfers.empty()) {
        auto t = impl_->transfers.begin()->second;
        stop(*t);
        t->done = true;
        t->error = "stopped: the HTTP service has ended";
    }
    curl_multi_cleanup(impl_->multi);
}

bool Http::loadSettings(const Resources& resources, std::string& error) {
    auto text = resources.file(kSettingsFile);
    if (!text) {
        error = std::string(kSettingsFile) + " is missing";
        return false;
    }
    return parseSettings(*text, error);
}

bool Http::parseSettings(const std::string& json, std::string& error) {
    std::string why;
    auto j = Json::parse(json, &why);
    if (!j || !j->isObject()) {
        error = std::string(kSettingsFile) + ": " + (j ? "not an object" : why);
        return false;
    }
    // Values collect in locals and are stored only after every check, so a bad file leaves the
    // earlier settings whole.
    HttpOptions o;
    std::map<std::string, int64_t> caps;
    bool ok = readLong(*j, "connectTimeoutSeconds", 1, 300, o.connectTimeoutSeconds, why) &&
              readLong(*j, "lowSpeedBytesPerSecond", 1, 1 << 20, o.lowSpeedBytesPerSecond, why) &&
              readLong(*j, "lowSpeedSeconds", 1, 3600, o.lowSpeedSeconds, why) &&
              readLong(*j, "maxRedirects", 0, kMaxRedirects, o.maxRedirects, why);
    const Json& limits = (*j)["maxBytes"];
    if (ok && !limits.isNull() && !limits.isObject()) {
        why = "maxBytes is not an object";
        ok = false;
    }
    for (auto& [kind, v] : limits.members()) {
        if (!ok) break;
        // Up to 1 GiB: beyond that a number is a typing slip, not a cap.
        if (!v.isNumber() || v.asNumber() != std::floor(v.asNumber()) || v.asNumber() < 1 ||
            v.asNumber() > double(1 << 30)) {
            why = "maxBytes." + kind + " is not a whole number of bytes from 1 to 1 GiB";
            ok = false;
        }
        caps[kind] = int64_t(v.asNumber());
    }
    if (!ok) {
        error = std::string(kSettingsFile) + ": " + why;
        return false;
    }
    impl_->defaults = o;
    impl_->maxBytes = std::move(caps);
    return true;
}

// A kind without its own cap gets the one built into HttpOptions, 262144 bytes, which
// parseSettings() does not change.
HttpOptions Http::options(const std::string& kind) const {
    HttpOptions o = impl_->defaults;
    if (auto it = impl_->maxBytes.find(kind); it != impl_->maxBytes.end()) o.maxBytes = it->second;
    return o;
}

std::unique_ptr<HttpRequest> Http::get(const std::string& url, const HttpOptions& options) {
    return start(url, nullptr, options);
}

std::unique_ptr<HttpRequest> Http::download(const std::string& url, const std::filesystem::path& file,
                                            const HttpOptions& options) {
    return start(url, &file, options);
}

std::unique_ptr<HttpRequest> Http::start(const std::string& url, const std::filesystem::path* file,
                                         const HttpOptions& options) {
    auto t = std::make_shared<Transfer>();
    t->url = url;
    t->options = options;
    // Callers can fill HttpOptions themselves, so the limit is applied here too. To curl -1 would
    // mean unlimited redirects; here it becomes 0.
    t->options.maxRedirects = std::clamp(options.maxRedirects, 0L, kMaxRedirects);
    auto request = std::make_unique<HttpRequest>(t);
    // A failed start still returns a request, already done and carrying its error, so callers get
    // no null. Its http is null, so its destructor stops nothing.
    auto failNow = [&](std::string why) {
        t->done = true;
        t->error = std::move(why);
        return std::move(request);
    };
    if (file) {
        std::error_code ec;
        // An error here is not reported on its own, because fopen() then fails. Opening with "wb"
        // empties an existing file at once.
        if (file->has_parent_path()) std::filesystem::create_directories(file->parent_path(), ec);
        t->file = std::fopen(file->c_str(), "wb");
        if (!t->file) return failNow("cannot create " + file->string());
    }
    t->easy = curl_easy_init();
    if (!t->easy) {
        t->closeFile();
        return failNow("cannot start a transfer");
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, t->options.maxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!caFile_.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str());
    // Curl copies string options, so this temporary may end with the statement.
    curl_easy_setopt(e, CURLOPT_NOPROXY, noProxyList().c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, t->options.connectTimeoutSeconds);
    // The two work together: by default a transfer that stays under 1 byte per second for 20
    // seconds is ended. No limit is set on total time.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, t->options.lowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, t->options.lowSpeedSeconds);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->options.maxBytes));
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);  // an error page is not a body
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // This buffer and the user pointers below lie in the Transfer, which must therefore outlive
    // the easy handle.
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        t->easy = nullptr;
        t->closeFile();
        return failNow("cannot start a transfer");
    }
    t->http = this;
    impl_->transfers[e] = t;
    return request;
}

// The handle leaves the multi before it is freed, as curl requires. Erasing drops the map's hold
// on t, so a caller must have its own shared pointer. A second call changes nothing.
void Http::stop(HttpRequest::Transfer& t) {
    if (t.easy) {
        curl_multi_remove_handle(impl_->multi, t.easy);
        impl_->transfers.erase(t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    t.closeFile();
    t.http = nullptr;
}

void Http::poll() {
    for (;;) {
        if (impl_->transfers.empty()) return;
        int stillRunning = 0;
        curl_multi_perform(impl_->multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = impl_->transfers.find(msg->easy_handle);
            if (it == impl_->transfers.end()) continue;
            // stop() invalidates msg, so the Transfer and the result code are copied out first.
            auto t = it->second;
            CURLcode code = msg->data.result;
            // finish() must run before stop(), which frees the handle that the response code is
            // read from.
            finish(*t, code);
            stop(*t);
        }
        if (!settleEachPoll_ || impl_->transfers.empty()) return;
        // Waits for socket activity, at most 100 ms, so that settling does not spin the processor.
        curl_multi_poll(impl_->multi, nullptr, 0, 100, nullptr);
    }
}

size_t Http::running() const { return impl_->transfers.size(); }

}  // namespace engine
