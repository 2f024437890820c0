// RendererChoice.cpp -- the verdict's rules and its one-file form.
#include "engine/platform/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace engine {

namespace {
// A software OpenGL must draw in under this share of the software renderer's CPU to be kept.
constexpr double kSoftwareGlMustBeCheaperBy = 0.7;
// parseVerdict wants this exact first line, so changing it makes every saved verdict unreadable
// and the window measures afresh.
constexpr const char* kVerdictHeader = "renderer-verdict 1";

std::string lower(std::string_view s) {
    std::string out(s);
    // Taken as unsigned char because tolower is undefined for negative values, which a plain char
    // above 127 can be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string millis(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f ms", seconds * 1000.0);
    return buf;
}
}  // namespace

bool isSoftwareGl(std::string_view glRendererName) {
    const std::string n = lower(glRendererName);
    // Matched as substrings of the lowered name, so an entry with a capital letter would never
    // match.
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "swiftshader"})
        if (n.find(cpu) != std::string::npos) return true;
    return false;
}

std::string formatVerdict(const RendererVerdict& v) {
    return std::string(kVerdictHeader) + "\n" + v.display + "\n" + v.driver + "\n" + v.reason + "\n";
}

std::optional<RendererVerdict> parseVerdict(const std::string& text) {
    std::istringstream in(text);
    std::string header;
    RendererVerdict v;
    if (!std::getline(in, header) || header != kVerdictHeader) return std::nullopt;
    // An empty reason passes if its line break is there; a text that ends right after the driver's
    // line does not.
    if (!std::getline(in, v.display) || !std::getline(in, v.driver) || !std::getline(in, v.reason)) return std::nullopt;
    if (v.display.empty() || v.driver.empty()) return std::nullopt;
    return v;
}

RendererVerdict decideRenderer(const std::string& display, const RendererCosts& c) {
    RendererVerdict v;
    v.display = display;
    if (c.acceleratedDriver.empty() || c.acceleratedDriver == "software") {
        v.driver = "software";
        v.reason = "no accelerated renderer";
        return v;
    }
    // Must return before the comparison: for a GPU the probe leaves the costs at 1e9 and 0, which
    // would pick software.
    if (c.glName.empty() || !isSoftwareGl(c.glName)) {
        v.driver = c.acceleratedDriver;
        v.reason = "GPU" + (c.glName.empty() ? std::string() : " " + c.glName);
        return v;
    }
    // With software at 10 ms the limit is 7 ms: 6 ms keeps OpenGL, 8 ms does not. A failed
    // accelerated run costs 1e9 and loses.
    const bool glWins = c.acceleratedCpuPerFrame < c.softwareCpuPerFrame * kSoftwareGlMustBeCheaperBy;
    v.driver = glWins ? c.acceleratedDriver : "software";
    v.reason = "OpenGL draws on the CPU (" + c.glName + "): " + millis(c.acceleratedCpuPerFrame) + " a frame against " +
               millis(c.softwareCpuPerFrame) + " in software";
    return v;
}

}  // namespace engine
