#pragma once
// The desktop main loop: a resizable window that keeps the design's shape with bars (or nothing,
// headless), the mouse and touch screens as fingers, Esc / Backspace as the back key, F11 and
// Alt+Enter for full screen, minimise and focus loss as entering background, and one director
// frame per turn.
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/InputScript.h"

namespace engine {

class Application;

struct RunOptions {
    bool headless = false;
    // Every frame advances exactly 1/60 s: without sleeping when headless, at 60 frames a second
    // in a window.
    bool fixedStep = false;
    // Stop after this many frames; 0 runs until the window closes or the game ends.
    unsigned long frames = 0;
    // Written after the last frame.
    std::string screenshot;
    InputScript input;
    // No sound device is opened at all, not even probed.
    bool silent = false;
    std::string title = "Glacis";
    // "gl", "software" (SDL's software renderer on the window surface, for machines without a
    // GPU), or empty: software where the GL driver is itself a software rasteriser, else gl.
    std::string renderer;
    int windowWidth = 800;
    int windowHeight = 480;
    // A PNG: the window's icon, also shown while the application launches. None when empty.
    std::string iconFile;
    // Every input as it reaches the game, from the window or the script, stamped with its frame
    // (one finger or several per event, in design coordinates); the session's record.
    std::function<void(const ScriptedInput&)> onInput;
    // A printable key pressed in the window without Ctrl, Alt or the system key, as its
    // unshifted character (' ', 'f'); the host's shortcuts. Called between frames.
    std::function<void(char)> onKey;
    // After each frame is presented, with the seconds its work took (events, logic, drawing; not
    // the wait for the next frame). For measuring tools.
    std::function<void(unsigned long frame, double seconds)> onFrameDrawn;
};

class DesktopLoop {
public:
    // Launches the application and runs frames until the end; the exit status of the program.
    int run(Application& application, const RunOptions& options);
};

}  // namespace engine
