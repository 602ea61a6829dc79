#pragma once
// The browser main loop: the page's canvas as the window, drawn at the device's pixel density,
// the browser's animation frames as the frame clock, the mouse and every finger on the screen as
// touches, the page being hidden as entering background. start() returns at once; the browser
// calls the frames from then on.
#include <SDL.h>
#include <emscripten/html5.h>

#include <functional>
#include <memory>

#include "engine/platform/GLView.h"
#include "engine/platform/TouchTranslator.h"

namespace engine {

class Application;
class SdlRenderer;

struct BrowserRunOptions {
    // Every frame advances exactly 1/60 s, whatever time passed (repeatable runs in tests).
    bool fixedStep = false;
    int canvasWidth = 800;
    int canvasHeight = 480;
    // A printable key pressed without Ctrl, Alt or Meta, as its lower-case character; true when
    // the host took it, which keeps the browser from acting on it too. Every other key is the
    // browser's (reload, find, zoom, focus moves, full screen).
    std::function<bool(char)> onKey;
    // The game ended: the frames have stopped and the canvas no longer draws.
    std::function<void()> onEnded;
};

// What the frames cost the processor so far: the game's update and drawing, not the wait for the
// next animation frame.
struct BrowserFrameStats {
    unsigned long frames = 0;
    double totalMilliseconds = 0;
    double worstMilliseconds = 0;
};

class BrowserLoop {
public:
    BrowserLoop();
    ~BrowserLoop();
    BrowserLoop(const BrowserLoop&) = delete;
    BrowserLoop& operator=(const BrowserLoop&) = delete;

    // Opens the canvas, launches the application and hands the frames to the browser. False when
    // the canvas or the launch failed; nothing runs then. The loop and the application must live
    // as long as the page.
    bool start(Application& application, const BrowserRunOptions& options);

    // The page holds the game paused (the phone is held upright, say): entering background as a
    // hidden page does, until both let go.
    void setPagePaused(bool paused);
    // No frame runs while held (the page is fetching what the next screen reads); the game
    // continues where it stopped, with the input that came meanwhile.
    void setHeld(bool held) { m_held = held; }

    const BrowserFrameStats& getFrameStats() const { return m_stats; }
    void resetFrameStats() { m_stats = {}; }

private:
    static void frameThunk(void* loop);
    static EM_BOOL visibilityThunk(int, const EmscriptenVisibilityChangeEvent* event, void* loop);
    static EM_BOOL keyThunk(int, const EmscriptenKeyboardEvent* event, void* loop);
    void frame();
    void end();
    bool key(const EmscriptenKeyboardEvent& event);
    void handle(const SDL_Event& event);
    // The mouse comes in the canvas's page pixels.
    Vec2 mouseToDesign(float x, float y) const;
    void updateBackground();
    Size outputSize() const;

    Application* m_application = nullptr;
    BrowserRunOptions m_options;
    std::unique_ptr<GLView> m_view;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    TouchTranslator m_touches;
    bool m_background = false;
    // A hidden page gets no frames: its change is taken when the browser tells it, not in a frame.
    bool m_hidden = false;
    bool m_pagePaused = false;
    bool m_held = false;
    int m_pendingBacks = 0;
    double m_lastFrame = 0;
    BrowserFrameStats m_stats;
};

}  // namespace engine
