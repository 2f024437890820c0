// RendererChoiceTest.cpp -- the window's renderer verdict: which OpenGL draws on the CPU, who wins
// the race, and the file the verdict is kept in.
#include <gtest/gtest.h>

#include "engine/platform/sdl/RendererChoice.h"

using namespace engine;

// Checks how a renderer gets picked: an OpenGL name is sorted into CPU or GPU drawing, measured
// costs settle the choice when the CPU does the work, and the verdict must survive a trip through
// text. The inputs are plain strings and numbers rather than a live window.
TEST(RendererChoice, TellsCpuOpenGlFromGpus) {
    struct Case {
        const char* glRenderer;
        bool onCpu;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},  // LLVM compiles its shaders, a GPU draws
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSoftwareGl(c.glRenderer), c.onCpu) << c.glRenderer;
}

TEST(RendererChoice, SoftwareOpenGlMustClearlyBeatTheSoftwareRenderer) {
    // The last number, 0.010, is the software renderer's cost per frame; the 0.0 before it is
    // replaced for each case below.
    RendererCosts costs{"llvmpipe (LLVM 15.0.6, 256 bits)", "opengl", 0.0, 0.010};
    struct Case {
        double glCpuPerFrame;
        // Being a little cheaper is not enough: 0.009 against 0.010 still yields software, while
        // 0.006 wins. The required margin lies between those two.
        const char* driver;
    } cases[] = {{0.0135, "software"}, {0.009, "software"}, {0.006, "opengl"}};
    for (const auto& c : cases) {
        costs.acceleratedCpuPerFrame = c.glCpuPerFrame;
        EXPECT_EQ(decideRenderer("x11", costs).driver, c.driver) << c.glCpuPerFrame;
    }
}

TEST(RendererChoice, AGpuWinsWithoutARaceAndNoAcceleratedRendererMeansSoftware) {
    EXPECT_EQ(decideRenderer("x11", {"Mesa Intel(R) Xe Graphics", "opengl", 0, 0}).driver, "opengl");
    // An empty OpenGL name does not count as CPU drawing, so the offered driver stands even with
    // zero costs.
    EXPECT_EQ(decideRenderer("kmsdrm", {"", "opengles2", 0, 0}).driver, "opengles2");
    EXPECT_EQ(decideRenderer("x11", {"", "", 0, 0}).driver, "software");
    EXPECT_EQ(decideRenderer("x11", {"", "software", 0, 0}).driver, "software");
}

TEST(RendererChoice, VerdictFileRoundTripsAndRejectsAnythingElse) {
    RendererVerdict v{"x11 DISPLAY=:99 1280x720@0 screen", "software", "OpenGL draws on the CPU"};
    auto back = parseVerdict(formatVerdict(v));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->display, v.display);
    EXPECT_EQ(back->driver, v.driver);
    EXPECT_EQ(back->reason, v.reason);

    // In turn: nothing at all, a header without a body, another version number, an empty driver
    // line, and a driver without its header.
    for (const char* bad : {"", "renderer-verdict 1\n", "renderer-verdict 2\nx11\nsoftware\nwhy\n",
                            "renderer-verdict 1\nx11\n\nwhy\n", "software\n"})
        EXPECT_FALSE(parseVerdict(bad)) << bad;
}
