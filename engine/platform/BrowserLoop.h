#pragma once
// The browser main loop: the page's canvas as the window, the browser's animation frames as the
// frame clock, the mouse and every finger on the screen as touches, the page being hidden as
// entering background. start() returns at once; the browser calls the frames from then on.
#include <SDL.h>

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

    const BrowserFrameStats& getFrameStats() const { return m_stats; }
    void resetFrameStats() { m_stats = {}; }

private:
    static void frameThunk(void* loop);
    void frame();
    void handle(const SDL_Event& event);
    void setBackground(bool background);
    Size outputSize() const;

    Application* m_application = nullptr;
    BrowserRunOptions m_options;
    std::unique_ptr<GLView> m_view;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    TouchTranslator m_touches;
    bool m_background = false;
    double m_lastFrame = 0;
    BrowserFrameStats m_stats;
};

}  // namespace engine
