#include "engine/platform/BrowserLoop.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputScript.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
// A page that was hidden gets no frames; its first frame back must not jump the game ahead.
constexpr float kLongestStep = 0.1f;

Vec2 toDesign(float x, float y)
{
    return Director::instance().getViewGeometry().frameToDesign({x, y});
}

}  // namespace

BrowserLoop::BrowserLoop()
    : m_touches([](float x, float y) { return toDesign(x, y); },
                [this](float x, float y) {
                    const Size frame = m_view->getFrameSize();
                    return toDesign(x * frame.width, y * frame.height);
                })
{
}

BrowserLoop::~BrowserLoop()
{
    m_renderer.reset();
    if (m_window) SDL_DestroyWindow(m_window);
}

Size BrowserLoop::outputSize() const
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_renderer->getSdlRenderer(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool BrowserLoop::start(Application& application, const BrowserRunOptions& options)
{
    m_application = &application;
    m_options = options;
    auto& director = Director::instance();
    m_view = std::make_unique<GLView>(
        Size{static_cast<float>(options.canvasWidth), static_cast<float>(options.canvasHeight)});
    director.setOpenGLView(m_view.get());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("canvas: cannot start video (%s)", SDL_GetError());
        return false;
    }
    // Resizable: the page sizes the canvas to the window, and the canvas follows.
    m_window = SDL_CreateWindow("Glacis", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, options.canvasWidth,
                                options.canvasHeight, SDL_WINDOW_RESIZABLE);
    if (!m_window) {
        log("canvas: cannot open the canvas (%s)", SDL_GetError());
        return false;
    }
    // The browser paces the frames; waiting for the display on top of that would halve the rate.
    m_renderer = SdlRenderer::createForWindow(m_window, false);
    if (!m_renderer) return false;
    m_view->setFrameSize(outputSize());
    director.setRenderer(m_renderer.get());
    MessageBoxPolicy::setInteractive(true);
    AudioEngine::instance().init(false);

    if (!application.applicationDidFinishLaunching()) {
        log("launch failed");
        director.setRenderer(nullptr);
        return false;
    }
    m_lastFrame = emscripten_get_now();
    emscripten_set_main_loop_arg(&BrowserLoop::frameThunk, this, 0, false);
    return true;
}

void BrowserLoop::frameThunk(void* loop)
{
    static_cast<BrowserLoop*>(loop)->frame();
}

void BrowserLoop::frame()
{
    auto& director = Director::instance();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    if (director.isEnding()) {
        // A page cannot close itself; the game stops drawing and the page says so.
        emscripten_cancel_main_loop();
        director.setRenderer(nullptr);
        log("the game has ended");
        return;
    }
    double now = emscripten_get_now();
    float measured = static_cast<float>((now - m_lastFrame) / 1000.0);
    m_lastFrame = now;
    float dt = m_options.fixedStep ? kFixedStep : std::min(measured, kLongestStep);
    director.mainLoop(dt);
    AudioEngine::instance().update(dt);
    director.drawScene();
    double spent = emscripten_get_now() - now;
    ++m_stats.frames;
    m_stats.totalMilliseconds += spent;
    m_stats.worstMilliseconds = std::max(m_stats.worstMilliseconds, spent);
}

void BrowserLoop::handle(const SDL_Event& event)
{
    if (auto touch = m_touches.translate(event)) {
        InputScript::dispatch(*touch);
        return;
    }
    switch (event.type) {
    case SDL_KEYDOWN:
        if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE)) {
            Director::instance().getKeypadDispatcher().dispatchBack();
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            m_view->setFrameSize(outputSize());
        } else if (event.window.event == SDL_WINDOWEVENT_HIDDEN) {
            setBackground(true);
        } else if (event.window.event == SDL_WINDOWEVENT_SHOWN) {
            setBackground(false);
        }
        break;
    default: break;
    }
}

void BrowserLoop::setBackground(bool background)
{
    if (background == m_background) return;
    m_background = background;
    if (background) {
        m_application->applicationDidEnterBackground();
    } else {
        m_application->applicationWillEnterForeground();
    }
}

}  // namespace engine
