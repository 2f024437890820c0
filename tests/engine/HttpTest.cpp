// The HTTPS client against the local fixture: bodies, progress, every refusal, the caps, a stalled
// body, and a frame loop that never waits for the network.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Http.h"
#include "engine/services/Resources.h"
#include "tests/support/Harness.h"
#include "tests/support/NewsFixture.h"

using namespace engine;
using testing_support::NewsFixture;
using testing_support::TempDir;

namespace {

std::string fileBytes(const std::filesystem::path& p) { return testing_support::readText(p); }

// Polls as a frame loop would, pausing a moment between polls so the server can answer. The
// bound only keeps a broken client from hanging the suite.
void pollUntilDone(Http& http, const HttpRequest& r) {
    for (int i = 0; i < 60000 && !r.done(); ++i) {
        http.poll();
        if (!r.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class HttpFixtureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture.ready()) << fixture.failure();
        http.setCaFile(fixture.caFile());
    }
    TempDir dir;
    NewsFixture fixture{dir / "fixture"};
    Http http;
    HttpOptions options;
};

TEST_F(HttpFixtureTest, BodyInMemoryAndStreamedIntoAFile) {
    const std::string picture = fileBytes(NewsFixture::defaultRoot() / "bricks.png");
    auto inMemory = http.get(fixture.url("bricks.png"), options);
    pollUntilDone(http, *inMemory);
    EXPECT_TRUE(inMemory->succeeded()) << inMemory->error();
    EXPECT_EQ(inMemory->responseCode(), 200);
    EXPECT_EQ(inMemory->error(), "");
    EXPECT_EQ(inMemory->body(), picture);

    // A redirect that stays on https is followed.
    options.maxBytes = 1 << 20;
    auto file = dir / "deep/folder/tone.mp4";
    auto streamed = http.download(fixture.url("redirect-to/tone.mp4"), file, options);
    pollUntilDone(http, *streamed);
    EXPECT_TRUE(streamed->succeeded()) << streamed->error();
    EXPECT_EQ(streamed->body(), "");
    EXPECT_EQ(fileBytes(file), fileBytes(NewsFixture::defaultRoot() / "tone.mp4"));
    EXPECT_EQ(http.running(), 0u);
}

TEST_F(HttpFixtureTest, ProgressOfAKnownLengthRisesToOne) {
    // The stall route announces 1000 bytes and sends 16: the share so far is exact.
    auto stalled = http.get(fixture.url("stall/1000"), options);
    for (int i = 0; i < 60000 && stalled->bytesReceived() < 16; ++i) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_DOUBLE_EQ(stalled->progress(), 0.016);
    EXPECT_FALSE(stalled->done());

    options.maxBytes = 8 << 20;
    auto r = http.download(fixture.url("bytes/3000000"), dir / "big.bin", options);
    double last = 0;
    bool fell = false;
    while (!r->done()) {
        http.poll();
        fell = fell || r->progress() < last;
        last = r->progress();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(r->succeeded()) << r->error();
    EXPECT_FALSE(fell);
    EXPECT_EQ(r->progress(), 1.0);
    EXPECT_EQ(std::filesystem::file_size(dir / "big.bin"), 3000000u);
}

// Every way a transfer must be refused or stopped, with what the owner is told.
TEST_F(HttpFixtureTest, RefusalsAndStopsReportTheirCause) {
    struct Case {
        const char* what;
        std::string url;
        long code;  // expected response code
        const char* errorPart;  // expected in the error text
        int64_t cap = 256 * 1024;
    };
    const std::string plainHttp = "http://127.0.0.1:" + std::to_string(fixture.port()) + "/bricks.png";
    const Case cases[] = {
        {"missing file", fixture.url("status/404"), 404, "HTTP 404"},
        {"server error", fixture.url("status/503"), 503, "HTTP 503"},
        {"plain http asked for", plainHttp, 0, "http"},
        {"redirect to http", fixture.url("redirect-http/bricks.png"), 302, "http"},
        {"redirect loop", fixture.url("redirect-loop"), 302, "edirect"},
        {"announced length over the cap", fixture.url("bytes/300000"), 200, "over the cap of 262144 bytes"},
        {"unannounced body over the cap", fixture.url("bytes-unannounced/300000"), 200, "over the cap of 262144 bytes"},
        {"small cap", fixture.url("bricks.png"), 200, "over the cap of 100 bytes", 100},
        {"body cut off", fixture.url("truncated/100000"), 200, "transfer closed"},
        {"unknown authority", fixture.untrustedUrl("bricks.png"), 0, "certificate"},
        {"unknown scheme", "file:///etc/passwd", 0, "file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpOptions o;
        o.maxBytes = c.cap;
        auto r = http.get(c.url, o);
        pollUntilDone(http, *r);
        ASSERT_TRUE(r->done());
        EXPECT_FALSE(r->succeeded());
        EXPECT_EQ(r->responseCode(), c.code);
        EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << r->error();
        EXPECT_LE(r->bytesReceived(), c.cap);
        EXPECT_LT(r->progress(), 1.0);
    }
}

TEST_F(HttpFixtureTest, WithoutTheTestAuthorityTheFixtureIsNotTrusted) {
    Http system;  // the system's authorities only: nothing switches verification off
    auto r = system.get(fixture.url("bricks.png"), options);
    pollUntilDone(system, *r);
    EXPECT_FALSE(r->succeeded());
    EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
}

TEST_F(HttpFixtureTest, AStalledBodyIsGivenUpAfterItsLowSpeedWindow) {
    // curl averages the speed over a few seconds, so the 16 bytes that did come would keep a
    // 1 byte/s floor satisfied for a while; a higher floor keeps the test short.
    options.lowSpeedBytesPerSecond = 1000;
    options.lowSpeedSeconds = 1;
    auto r = http.download(fixture.url("stall/1000"), dir / "stalled.bin", options);
    pollUntilDone(http, *r);
    ASSERT_TRUE(r->done());
    EXPECT_FALSE(r->succeeded());
    EXPECT_NE(r->error().find("too slow"), std::string::npos) << r->error();
    EXPECT_EQ(r->bytesReceived(), 16);
}

TEST_F(HttpFixtureTest, PollNeverWaitsAndADroppedHandleStopsItsTransfer) {
    auto r = http.get(fixture.url("stall/1000"), options);
    for (int frame = 0; frame < 120; ++frame) http.poll();
    EXPECT_FALSE(r->done());
    EXPECT_EQ(http.running(), 1u);
    r.reset();
    EXPECT_EQ(http.running(), 0u);
    http.poll();

    // The service may go first: its handles then report the stop and are safe to drop.
    auto other = std::make_unique<Http>();
    other->setCaFile(fixture.caFile());
    auto orphan = other->get(fixture.url("stall/1000"), options);
    other->poll();
    other.reset();
    EXPECT_TRUE(orphan->done());
    EXPECT_FALSE(orphan->succeeded());
}

TEST(HttpSettings, ShippedCapsAndRefusedValues) {
    Http http;
    std::string error;
    ASSERT_TRUE(http.loadSettings(Resources(Resources::defaultRoot()), error)) << error;
    EXPECT_EQ(http.options("feed").maxBytes, 256 * 1024);
    EXPECT_EQ(http.options("picture").maxBytes, 8 << 20);
    EXPECT_EQ(http.options("video").maxBytes, 200 << 20);
    EXPECT_EQ(http.options("video").maxRedirects, 5);
    EXPECT_GT(http.options("feed").lowSpeedSeconds, 0);

    const char* bad[] = {
        R"({"maxRedirects": 6})",  // more redirects than the client ever follows
        R"({"lowSpeedSeconds": 0})",  // would never give up a stalled body
        R"({"connectTimeoutSeconds": 2.5})",
        R"({"maxBytes": {"feed": -1}})",
        R"({"maxBytes": {"feed": "big"}})",
        R"({"maxBytes": 5})",
        R"([1, 2])",
        "not json",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(http.parseSettings(text, error));
        EXPECT_EQ(http.options("feed").maxBytes, 256 * 1024) << "a refused file keeps what was read before";
    }
}

// ---- the frame loop ----

// Starts one transfer of a body that never comes and counts the frames that pass while it runs.
class StallProbe : public Behaviour {
public:
    explicit StallProbe(std::string url) : url_(std::move(url)) {}
    void start() override { request_ = http().get(url_, http().options("feed")); }
    void update() override {
        if (!request_->done()) ++framesWhileRunning_;
    }
    void reportState(Json& state) const override {
        state["running"] = !request_->done();
        state["framesWhileRunning"] = framesWhileRunning_;
    }

private:
    std::string url_;
    std::unique_ptr<HttpRequest> request_;
    int framesWhileRunning_ = 0;
};

class StallGame : public GameHooks {
public:
    explicit StallGame(std::string url) : url_(std::move(url)) {}
    bool configure(const AppConfig&, std::string&) override {
        scenes().registerScene("Stall", [this](Scene& s) { s.createObject("Probe").addComponent<StallProbe>(url_); });
        return true;
    }
    bool setField(const std::string&, const std::string&, std::string& error) override {
        error = "no fields";
        return false;
    }
    std::string startScene() const override { return "Stall"; }
    void openSceneDirectly(const std::string& name) override { scenes().load(name); }
    void dumpState(Json&) const override {}

private:
    std::string url_;
};

TEST(HttpFrameHarness, AStalledServerHoldsNoFrame) {
    TempDir dir;
    NewsFixture fixture(dir / "fixture");
    ASSERT_TRUE(fixture.ready()) << fixture.failure();
    testing_support::writeText(dir / "script.txt", "at 2 dump " + (dir / "dump.json").string() + "\nat 2 quit\n");
    AppConfig config;
    config.headless = true;
    config.dataDir = (dir / "data").string();
    config.script = (dir / "script.txt").string();
    config.caFile = fixture.caFile();
    StallGame game(fixture.url("stall/1000"));
    {
        App app;
        ASSERT_EQ(app.run(config, &game), 0);
    }
    Log::setFile("");  // the app pointed the log into the folder that goes with this test
    auto dump = testing_support::readJson(dir / "dump.json");
    ASSERT_TRUE(dump);
    EXPECT_EQ((*dump)["frame"].asInt(), 120);
    const Json* probe = testing_support::findObject(*dump, "Probe");
    ASSERT_TRUE(probe);
    // A client that waited would have come back with the body's end or the low-speed abort.
    EXPECT_TRUE((*probe)["state"]["running"].asBool());
    EXPECT_EQ((*probe)["state"]["framesWhileRunning"].asInt(), 119);  // the dump comes before step 120's update
}

}  // namespace
