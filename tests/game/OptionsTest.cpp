// The options' pure parts: the privacy-policy address, the readout's text, and the skin guard of
// the options controller while the scene is set up.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/Browser.h"
#include "engine/services/Resources.h"
#include "game/Balance.h"
#include "game/menu/options/OptionsCanvas.h"
#include "game/menu/options/PrivacyPolicy.h"
#include "game/menu/options/fps.h"
#include "tests/support/Harness.h"

namespace {

// The host goes in unescaped, so a quote or an ampersand in it would break the XML itself and the
// case would no longer test the host check.
std::string settings(const std::string& host) { return "<settings><privacyPolicy host=\"" + host + "\"/></settings>"; }

TEST(PrivacyPolicyAddress, OnlyABareHostMakesAnHttpsAddress) {
    struct Case {
        std::string xml;
        const char* want;  // null: no address
    };
    const Case cases[] = {
        {settings("www.brickfire.example"),
         "https://www.brickfire.example/Privacy_Policy/privacy_policy_Gildmole.html"},
        {settings("policy.example:8443"), "https://policy.example:8443/Privacy_Policy/privacy_policy_Gildmole.html"},
        {settings("http://www.brickfire.example"), nullptr},
        {settings("www.brickfire.example/other"), nullptr},
        {settings("user@www.brickfire.example"), nullptr},
        {settings("bad host"), nullptr},
        {settings(""), nullptr},
        {settings(".example"), nullptr},
        {settings("example:"), nullptr},
        {"<settings/>", nullptr},
        {"not xml <", nullptr},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a refusal that gives no reason can't pass on the text left by
        // the one before.
        std::string why;
        auto url = PrivacyPolicy::address(c.xml, why);
        if (c.want) {
            // A missing address becomes an empty string here, which matches no expected address,
            // so the case fails with its XML shown instead of throwing.
            EXPECT_EQ(url.value_or(""), c.want) << c.xml;
        } else {
            EXPECT_FALSE(url.has_value()) << c.xml << " gave " << url.value_or("");
            EXPECT_FALSE(why.empty()) << c.xml;
        }
    }
}

TEST(PrivacyPolicyAddress, AnUnusableSettingOpensNothingAndIsLogged) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir / "settings");
    // The unnamed stream closes at the end of this statement, so the text is on disk before open()
    // looks for it.
    std::ofstream(dir / "settings" / "app.xml") << settings("javascript:alert(1)");
    engine::Resources resources(dir.path());
    engine::Browser browser;
    browser.setHeadless(true);
    auto& s = engine::services();
    s.resources = &resources;
    s.browser = &browser;
    // The log outlives a single test; an older warning must not satisfy the search below.
    engine::Log::clear();
    EXPECT_FALSE(PrivacyPolicy::open());
    // `s` refers to the shared services, so this drops the pointers to the locals before they go
    // out of scope.
    s = engine::Services{};
    EXPECT_TRUE(browser.opened().empty());
    bool logged = false;
    for (auto& l : engine::Log::lines())
        if (l.level == engine::Log::Level::Warning && l.text.find("privacy policy is not opened") != std::string::npos)
            logged = true;
    EXPECT_TRUE(logged);
}

TEST(FpsReadout, TwoDecimalsWithAPointWhateverTheLocale) {
    // When the locale is missing, setlocale returns null and changes nothing. The two checks would
    // then pass without meeting a decimal comma, so the last line fails the test.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(fps::format(59.996, 120), "60.00 FPS 120 DFR");
    EXPECT_EQ(fps::format(29.5, 60), "29.50 FPS 60 DFR");
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_TRUE(comma) << "the de_DE.UTF-8 locale is missing (tools/install-deps adds it)";
}

TEST(OptionsSkinGuard, SkinChangesCountOnlyOnceTheControllerHasStarted) {
    Balance::resetToDefaults();
    engine::Clock clock;
    engine::SceneManager scenes;
    auto& s = engine::services();
    s.clock = &clock;
    s.scenes = &scenes;
    OptionsCanvas* options = nullptr;
    scenes.registerScene("test", [&](engine::Scene& scene) {
        options = &scene.createObject("canvasOptions").addComponent<OptionsCanvas>();
        // As a skin tile does when it reports its first state.
        options->setSkin(1);
    });
    scenes.load("test");
    scenes.applyPendingLoad();
    // Three entries serve as a marker: a skin change that counts empties the list, an ignored one
    // leaves it at 3.
    Balance::arrTextureLevel.resize(3);
    options->setSkin(1);
    EXPECT_EQ(Balance::numSkin, 2);
    EXPECT_EQ(Balance::arrTextureLevel.size(), 3u);
    EXPECT_FALSE(scenes.loadPending());

    // The first frame starts the controller. The same setSkin(1) that left numSkin at 2 above now
    // sets it to 1, empties the list and asks for the options scene again.
    clock.advance(0.01);
    scenes.current()->runFrame();
    options->setSkin(1);
    EXPECT_EQ(Balance::numSkin, 1);
    EXPECT_TRUE(Balance::arrTextureLevel.empty());
    EXPECT_EQ(scenes.pendingName(), "002_Options");
    // The scene goes while the clock and scene manager can still be reached through the services.
    scenes.unloadCurrent();
    s = engine::Services{};
    // Balance is static, so the changed skin would otherwise carry over into later tests.
    Balance::resetToDefaults();
}

}  // namespace
