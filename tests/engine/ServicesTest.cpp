// Platform services: run-time images, the browser gate and the analytics file.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <thread>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppData.h"
#include "engine/services/Browser.h"
#include "engine/services/Image.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::TempDir;

namespace {

// Checks three platform services through their public calls: images built or encoded in memory are
// read back pixel by pixel, addresses go through a headless browser, and analytics events travel
// from recordEvent through flush and AppData to lines parsed back as JSON. Image rows count up
// from the bottom while an encoded file starts at the top, so the decode test also checks the
// flip. The analytics tests share a fixture that puts its own clock into the global services and
// restores the old ones afterwards. A test that needs the outcome of a write calls waitIdle and
// then poll on AppData first.
const Color kRed = Color::fromBytes(255, 0, 0), kGreen = Color::fromBytes(0, 255, 0),
            kBlue = Color::fromBytes(0, 0, 255), kWhite = Color::fromBytes(255, 255, 255);

// Compared as int so that a failure prints a channel as a number, not as a character. The
// coordinates are Image's own, with row 0 at the bottom.
void expectBytes(const Image& img, int x, int y, int r, int g, int b) {
    Color c = img.pixel(x, y);
    EXPECT_EQ(int(c.r8()), r) << x << "," << y;
    EXPECT_EQ(int(c.g8()), g) << x << "," << y;
    EXPECT_EQ(int(c.b8()), b) << x << "," << y;
}

// Encodes a surface whose top row is red and bottom row blue, as a file on disk would store it.
std::vector<uint8_t> encoded(int w, int h, bool jpeg) {
    // RGB24 names the byte order in memory, so p[0] below is red and p[2] blue on any machine.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            // Rows may be padded, so a row starts at a multiple of the pitch, not of w * 3.
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + row * s->pitch + x * 3;
            bool top = row < h / 2;
            p[0] = top ? 255 : 0;
            p[1] = 0;
            p[2] = top ? 0 : 255;
        }
    // The memory stream cannot grow, so the buffer is made larger than the raw pixels: 16 x 8
    // gives 384 + 4096 = 4480 bytes, room for headers around data that hardly shrinks.
    std::vector<uint8_t> buf(size_t(w) * h * 3 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
    // The 0 after the stream tells the encoder not to close it; its position is still needed
    // below.
    int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 95) : IMG_SavePNG_RW(s, rw, 0);
    EXPECT_EQ(rc, 0) << IMG_GetError();
    // The write position is the encoded length, so it must be read before the close. Shrinking a
    // vector does not move its bytes, so the stream's pointer still holds.
    buf.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buf;
}

}  // namespace

// The version has to rise with a write that lands and stay the same for one that misses, so it can
// stand for "the pixels changed".
TEST(ServicesImage, PixelsWriteReadClampAndCountVersions) {
    Image img(4, 3);
    expectBytes(img, 2, 1, 0, 0, 0);  // starts black
    uint64_t v = img.version();
    img.setPixel(1, 2, kGreen);
    EXPECT_GT(img.version(), v);
    expectBytes(img, 1, 2, 0, 255, 0);
    // Bottom row first in the raw bytes: (1, 2) is on the third row from the bottom.
    EXPECT_EQ(img.rgb()[(2 * 4 + 1) * 3 + 1], 255);

    v = img.version();
    // Three near misses, one step past the left, right and top edges of the 4 x 3 image.
    img.setPixel(-1, 0, kRed);
    img.setPixel(4, 0, kRed);
    img.setPixel(0, 3, kRed);
    EXPECT_EQ(img.version(), v);  // writes outside change nothing
    // Row 99 is pulled back to row 2, where (1, 2) is green; (-5, -5) below becomes (0, 0), still
    // black.
    expectBytes(img, 1, 99, 0, 255, 0);  // reads outside take the edge
    expectBytes(img, -5, -5, 0, 0, 0);

    img.fill(kWhite);
    EXPECT_GT(img.version(), v);
    expectBytes(img, 3, 0, 255, 255, 255);
    EXPECT_TRUE(Image().empty());
    // A negative side gives an empty image; turned into an unsigned size it would ask for a huge
    // buffer.
    EXPECT_TRUE(Image(-2, 5).empty());
}

// The expected values pin a mapping that lines up the corners: output column x reads source
// position x * (2 - 1) / (3 - 1), so 0, 1 and 2 read 0, 0.5 and 1. The centre takes a quarter of
// each source pixel, and 200 / 4 = 50.
TEST(ServicesImage, BilinearTwoByTwoToThreeByThree) {
    Image src(2, 2);
    src.setPixel(0, 0, Color::fromBytes(0, 0, 0));
    src.setPixel(1, 0, Color::fromBytes(200, 0, 0));
    src.setPixel(0, 1, Color::fromBytes(0, 200, 0));
    src.setPixel(1, 1, Color::fromBytes(0, 0, 200));
    Image out = src.scaledBilinear(3, 3);
    ASSERT_EQ(out.width(), 3);
    ASSERT_EQ(out.height(), 3);
    // Corners keep their source pixel, edge middles blend two, the centre all four.
    expectBytes(out, 0, 0, 0, 0, 0);
    expectBytes(out, 2, 0, 200, 0, 0);
    expectBytes(out, 0, 2, 0, 200, 0);
    expectBytes(out, 2, 2, 0, 0, 200);
    expectBytes(out, 1, 0, 100, 0, 0);
    expectBytes(out, 0, 1, 0, 100, 0);
    expectBytes(out, 2, 1, 100, 0, 100);
    expectBytes(out, 1, 2, 0, 100, 100);
    expectBytes(out, 1, 1, 50, 50, 50);

    // A target side of 0 yields an empty image instead of a division by zero or a failure.
    Image down = Image(8, 8).scaledBilinear(0, 4);
    EXPECT_TRUE(down.empty());
}

TEST(ServicesImage, DecodesPngAndJpegBottomRowFirst) {
    for (bool jpeg : {false, true}) {
        auto img = Image::decode(encoded(16, 8, jpeg));
        ASSERT_TRUE(img) << (jpeg ? "jpeg" : "png");
        EXPECT_EQ(img->width(), 16);
        EXPECT_EQ(img->height(), 8);
        // The file's top row (red) is our highest row; its bottom row (blue) our row 0.
        Color bottom = img->pixel(3, 0), top = img->pixel(3, 7);
        // JPEG is lossy, so its channels may be a little off, while PNG must be exact. Rows 0 and
        // 7 are the ones farthest from the border between the colours, where JPEG blurs most.
        int tolerance = jpeg ? 12 : 0;
        EXPECT_NEAR(bottom.b8(), 255, tolerance);
        EXPECT_NEAR(bottom.r8(), 0, tolerance);
        EXPECT_NEAR(top.r8(), 255, tolerance);
        EXPECT_NEAR(top.b8(), 0, tolerance);
    }
}

TEST(ServicesImage, RefusesGarbageTruncatedAndHugeClaims) {
    EXPECT_FALSE(Image::decode({}));
    EXPECT_FALSE(Image::decode({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}));
    auto png = encoded(16, 8, false);
    // Half the file still carries the PNG signature, so it is the missing rest that has to make
    // decode fail.
    EXPECT_FALSE(Image::decode(std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)));
    // A valid file whose header claims 100000 x 100000 pixels.
    auto huge = png;
    // In a PNG the width sits at byte 16 and the height at byte 20, after the signature, chunk
    // length and chunk type, both with the high byte first: 00 01 86 A0 is 100000. At three bytes
    // a pixel the image would need 30 billion bytes.
    for (int at : {16, 20}) {
        huge[at] = 0;
        huge[at + 1] = 0x01;
        huge[at + 2] = 0x86;
        huge[at + 3] = 0xA0;
    }
    EXPECT_FALSE(Image::decode(huge));
}

// One table is checked three ways: by what open returns, by the list of opened addresses in their
// order, and by the number of refusal lines in the log.
TEST(ServicesBrowser, OnlyPlainWebAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/x", true},
        {"http://example.org", true},
        {"HTTPS://example.org/a?b=c#d", true},
        {"https://example.org/Privacy_Policy/privacy_policy_Gildmole.html", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a b", false},
        {"https://example.org/\nx", false},
        {"https://example.org/\x7f", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"ftp://example.org", false},
        {" https://example.org", false},
        {"httpsx://example.org", false},
        {"", false},
    };
    Browser browser;
    browser.setHeadless(true);
    // The log is shared by the whole process, so lines from earlier tests would spoil the count
    // below.
    Log::clear();
    std::vector<std::string> accepted;
    size_t refused = 0;
    for (auto& [url, ok] : cases) {
        EXPECT_EQ(browser.open(url), ok) << url;
        if (ok)
            accepted.push_back(url);
        else
            ++refused;
    }
    EXPECT_EQ(browser.opened(), accepted);
    // Asked through the static check and not through open, because the refused counter leaves it
    // out; a refusal line logged here would upset the equality below.
    EXPECT_FALSE(Browser::acceptable("https://example.org/" + std::string(5000, 'a')));
    size_t refusals = 0;
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    for (auto& l : Log::lines())
        if (l.text.rfind("browser: refused", 0) == 0) ++refusals;
    EXPECT_EQ(refusals, refused);  // one line each
}

namespace {
class ServicesAnalytics : public ::testing::Test {
protected:
    TempDir dir;
    Clock clock;
    Services saved;
    void SetUp() override {
        // The whole set of services is copied, then only the clock is replaced. TearDown runs
        // before the members are destroyed, so the global pointer does not outlive this clock.
        saved = services();
        services().clock = &clock;
    }
    void TearDown() override { services() = saved; }

    std::vector<Json> fileLines(AppData& data) {
        std::vector<Json> out;
        for (auto& line : data.readLines(Analytics::kFileName)) {
            auto j = Json::parse(line);
            // A line that does not parse fails the test but is left out of the result, so the
            // callers' line counts fall short as well.
            EXPECT_TRUE(j) << line;
            if (j) out.push_back(*j);
        }
        return out;
    }
};
}  // namespace

TEST_F(ServicesAnalytics, StartResultArrivesOnTheMainThreadThroughPoll) {
    AppData data(dir.path());
    Analytics analytics(data);
    int calls = 0;
    bool result = false;
    std::thread::id caller;
    analytics.startAsync([&](bool ok) {
        ++calls;
        result = ok;
        caller = std::this_thread::get_id();
    });
    // Adding 100 makes a call of this second callback stand out from the first one running twice.
    analytics.startAsync([&](bool) { calls += 100; });  // ignored
    EXPECT_EQ(calls, 0);  // nothing until the frame loop polls
    analytics.poll();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    EXPECT_TRUE(analytics.started());
    EXPECT_EQ(caller, std::this_thread::get_id());
    analytics.poll();
    EXPECT_EQ(calls, 1);
}

// Starting needs no disk; a file that cannot be written shows at the first flush, is logged once,
// and the events wait for the next try.
TEST_F(ServicesAnalytics, AnUnwritableFileIsLoggedOnceAndItsEventsAreKept) {
    // A folder of that name stops the file from being opened for writing whatever rights the user
    // has, which permission bits would not do.
    std::filesystem::create_directories(dir / Analytics::kFileName);  // a folder where the file should be
    AppData data(dir.path());
    Analytics analytics(data);
    bool result = false;
    analytics.startAsync([&](bool ok) { result = ok; });
    analytics.poll();
    EXPECT_TRUE(result);
    analytics.startCollection();
    auto failures = [] {
        int n = 0;
        for (auto& l : Log::lines()) n += l.text.rfind("analytics: cannot write", 0) == 0;
        return n;
    };
    // The log is not cleared in this test, so failures are counted from this point on.
    const int before = failures();
    for (int attempt = 0; attempt < 3; ++attempt) {
        analytics.recordEvent("E002_NewsView", {{"E002_PictureClick", true}});
        // True does not mean written: after waitIdle and poll the event is still pending. That
        // order matters, since the failed write's outcome has to be back before pending is read,
        // which gives 1, 2 and 3 over the attempts.
        EXPECT_TRUE(analytics.flush());
        data.waitIdle();
        data.poll();
        EXPECT_EQ(analytics.pending(), size_t(attempt + 1)) << "every event is kept for the next flush";
    }
    EXPECT_EQ(failures() - before, 1);

    // With the folder gone, one flush must write the three events that piled up.
    std::filesystem::remove(dir / Analytics::kFileName);
    EXPECT_TRUE(analytics.flush());
    data.waitIdle();
    data.poll();
    EXPECT_EQ(analytics.pending(), 0u);
    EXPECT_EQ(fileLines(data).size(), 3u);
}

TEST_F(ServicesAnalytics, EventsAreKeptAfterCollectionStartsAndWrittenOnFlush) {
    AppData data(dir.path());
    {
        // Lives in a block of its own so that it is destroyed, with E003_Update still pending,
        // before the file is read; its destructor has to pass that event on.
        Analytics analytics(data);
        analytics.recordEvent("E000_Early", {{"x", true}});  // before collection: dropped
        analytics.startCollection();
        // The fixture's clock moves only when told to, so the first stamp is 2.5 and the next one
        // 2.5 + 1 = 3.5.
        clock.advance(2.5);
        analytics.recordEvent("E001_StartGame", {{"E001_version", "1.48 76"},
                                                 {"E001_turotial", false},
                                                 {"E001_numLevel", std::to_string(12)},
                                                 {"E001_namestore", "Tarn\"wick"}});
        EXPECT_FALSE(data.exists(Analytics::kFileName));  // kept until flushed
        ASSERT_TRUE(analytics.flush());
        clock.advance(1);
        analytics.recordEvent("E002_NewsView", {{"E002_PictureClick", true}});
        ASSERT_TRUE(analytics.flush());
        analytics.recordEvent("E003_Update", {});  // still pending when it goes
    }
    // No waitIdle comes before this, so readLines has to see what the two flushes and the
    // destructor handed over.
    auto lines = fileLines(data);
    ASSERT_EQ(lines.size(), 3u);
    const Json& first = lines[0];
    EXPECT_EQ(first["event"].asString(), "E001_StartGame");
    EXPECT_EQ(first["params"]["E001_version"].asString(), "1.48 76");
    // A bool stays a JSON bool, while the level number was passed as text and stays the text "12".
    ASSERT_TRUE(first["params"]["E001_turotial"].isBool());
    EXPECT_FALSE(first["params"]["E001_turotial"].asBool());
    EXPECT_EQ(first["params"]["E001_numLevel"].asString(), "12");
    // The quote inside the value would end the JSON string early if it were not escaped on
    // writing.
    EXPECT_EQ(first["params"]["E001_namestore"].asString(), "Tarn\"wick");
    EXPECT_DOUBLE_EQ(first["time"].asNumber(), 2.5);
    EXPECT_EQ(lines[1]["event"].asString(), "E002_NewsView");
    EXPECT_TRUE(lines[1]["params"]["E002_PictureClick"].asBool());
    EXPECT_DOUBLE_EQ(lines[1]["time"].asNumber(), 3.5);
    EXPECT_EQ(lines[2]["event"].asString(), "E003_Update");
    // An event without parameters still carries an object, so a reader need not handle a missing
    // or null one.
    EXPECT_TRUE(lines[2]["params"].isObject());
}
