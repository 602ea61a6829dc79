#include "engine/platform/DesktopLoop.h"

#include <SDL.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;

struct Window {
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    ~Window()
    {
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
    }
    Size outputSize() const
    {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer->getSdlRenderer(), &width, &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }
};

class EventPump {
public:
    EventPump(Application& application, GLView& view, Window& window)
        : m_application(application), m_view(view), m_window(window)
    {
    }

    // False once the window was closed.
    bool poll()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return false;
            handle(event);
        }
        return true;
    }

private:
    Vec2 toDesign(int x, int y) const
    {
        return Director::instance().getViewGeometry().frameToDesign({static_cast<float>(x), static_cast<float>(y)});
    }

    void handle(const SDL_Event& event)
    {
        auto& touches = Director::instance().getTouchDispatcher();
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                m_fingerDown = true;
                touches.touchBegan(0, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_fingerDown) touches.touchMoved(0, toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_fingerDown) {
                m_fingerDown = false;
                touches.touchEnded(0, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                 event.key.keysym.sym == SDLK_AC_BACK)) {
                Director::instance().getKeypadDispatcher().dispatchBack();
            }
            break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        default: break;
        }
    }

    void handleWindow(const SDL_WindowEvent& event)
    {
        switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: m_view.setFrameSize(m_window.outputSize()); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: setBackground(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: setBackground(false); break;
        default: break;
        }
    }

    void setBackground(bool background)
    {
        if (background == m_background) return;
        m_background = background;
        if (background) {
            m_application.applicationDidEnterBackground();
        } else {
            m_application.applicationWillEnterForeground();
        }
    }

    Application& m_application;
    GLView& m_view;
    Window& m_window;
    bool m_fingerDown = false;
    bool m_background = false;
};

bool openWindow(const RunOptions& options, Window& window)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("window: cannot start video (%s); running headless", SDL_GetError());
        return false;
    }
    window.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.windowWidth, options.windowHeight, SDL_WINDOW_RESIZABLE);
    if (!window.window) {
        log("window: cannot open a window (%s); running headless", SDL_GetError());
        return false;
    }
    window.renderer = SdlRenderer::createForWindow(window.window, true);
    return window.renderer != nullptr;
}

}  // namespace

int DesktopLoop::run(Application& application, const RunOptions& options)
{
    auto& director = Director::instance();
    GLView view({static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)});
    director.setOpenGLView(&view);

    Window window;
    bool windowed = !options.headless && openWindow(options, window);
    HeadlessRenderer headless;
    if (windowed) {
        view.setFrameSize(window.outputSize());
        director.setRenderer(window.renderer.get());
    } else {
        director.setRenderer(&headless);
    }
    MessageBoxPolicy::setInteractive(windowed);
    AudioEngine::instance().init(!windowed);

    if (!application.applicationDidFinishLaunching()) {
        log("launch failed");
        director.setRenderer(nullptr);
        return 1;
    }

    EventPump pump(application, view, window);
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    unsigned long frame = 0;
    while (!director.isEnding()) {
        if (windowed && !pump.poll()) break;
        options.input.dispatchFrame(frame);
        Uint64 now = SDL_GetPerformanceCounter();
        float measured = static_cast<float>((now - last) / frequency);
        last = now;
        float dt = options.fixedStep ? kFixedStep : std::min(measured, 0.1f);
        director.mainLoop(dt);
        AudioEngine::instance().update(dt);
        director.drawScene();
        ++frame;
        if (options.frames > 0 && frame >= options.frames) break;
        if (windowed && !options.fixedStep) {
            double spent = (SDL_GetPerformanceCounter() - now) / frequency;
            double wait = director.getAnimationInterval() - spent;
            if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    int status = 0;
    if (!options.screenshot.empty() && !captureScreenshot(options.screenshot)) {
        log("screenshot: cannot write %s", options.screenshot.c_str());
        status = 1;
    }
    director.setRenderer(nullptr);
    return status;
}

}  // namespace engine
