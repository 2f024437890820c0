// RendererChoice.h -- which SDL renderer the window draws with, and the verdict kept between starts.
//
// An accelerated renderer is only worth its start-up (tens of ms) and its memory (a shader compiler
// of ~70 MB for a software OpenGL) when a GPU does the drawing. Where OpenGL itself runs on the CPU
// (llvmpipe under Xvfb), a helper process draws the same frames with both and the cheaper wins.
// The verdict is kept in the data folder per display, so later starts skip the measurement.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// True for an OpenGL renderer string of a driver that draws on the CPU.
bool isSoftwareGl(std::string_view glRendererName);

struct RendererVerdict {
    std::string display;  // what the verdict holds for: video driver, display name and mode
    std::string driver;  // an SDL render driver name: "software", "opengl", ...
    std::string reason;  // one line for the log
};

std::string formatVerdict(const RendererVerdict& verdict);
// Nothing for a text that is not a whole verdict.
std::optional<RendererVerdict> parseVerdict(const std::string& text);

// Process CPU seconds (all threads) per frame of each kind, measured on the same frames.
struct RendererCosts {
    std::string glName;  // GL_RENDERER of the accelerated renderer, empty when it is not OpenGL
    std::string acceleratedDriver;
    double acceleratedCpuPerFrame = 0;
    double softwareCpuPerFrame = 0;
};
// A GPU-backed renderer wins outright; a software OpenGL has to beat the software renderer clearly,
// since it also costs the memory of its compiler.
RendererVerdict decideRenderer(const std::string& display, const RendererCosts& costs);

}  // namespace engine
