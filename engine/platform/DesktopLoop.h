#pragma once
// The desktop main loop: a resizable window (or nothing, headless), the mouse as one finger,
// Esc / Backspace as the back key, minimise and focus loss as entering background, and one
// director frame per turn.
#include <optional>
#include <string>

#include "engine/platform/InputScript.h"

namespace engine {

class Application;

struct RunOptions {
    bool headless = false;
    // Every frame advances exactly 1/60 s, without sleeping.
    bool fixedStep = false;
    // Stop after this many frames; 0 runs until the window closes or the game ends.
    unsigned long frames = 0;
    // Written after the last frame.
    std::string screenshot;
    InputScript input;
    std::string title = "Glacis";
    int windowWidth = 800;
    int windowHeight = 480;
};

class DesktopLoop {
public:
    // Launches the application and runs frames until the end; the exit status of the program.
    int run(Application& application, const RunOptions& options);
};

}  // namespace engine
