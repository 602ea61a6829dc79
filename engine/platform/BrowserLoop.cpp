/*
 * Runs the game on a browser canvas, driven by callbacks from the page's animation frames. start()
 * builds the view, window and renderer, launches the application and registers frameThunk, which
 * leads back into frame(). There the waiting SDL events become touches, back presses and
 * background changes before the game is updated and drawn. Touch positions go through the
 * director's view geometry, so the view must be set on the director before input arrives.
 */
#include "engine/platform/BrowserLoop.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
// A page that was hidden gets no frames; its first frame back must not jump the game ahead.
constexpr float kLongestStep = 0.1f;
// Finger numbers start one above this, so the mouse and a finger can be down together without
// sharing a touch id.
constexpr int kMouseTouchId = 0;

Vec2 toDesign(float x, float y)
{
    return Director::instance().getViewGeometry().frameToDesign({x, y});
}

}  // namespace

BrowserLoop::BrowserLoop() = default;

BrowserLoop::~BrowserLoop()
{
    // The renderer draws into the window, so it is released while the window still exists.
    m_renderer.reset();
    if (m_window) SDL_DestroyWindow(m_window);
}

// Asks the renderer for its size in pixels, so m_renderer must be set. The zeros remain if SDL
// cannot answer.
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
    // The requested size is a first value; the real output size replaces it once the renderer
    // exists.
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
        // The launch has failed and no frame callback is registered, so the director lets go of
        // the renderer this object owns.
        director.setRenderer(nullptr);
        return false;
    }
    // Taken after the launch, so loading time does not count towards the first frame's step.
    m_lastFrame = emscripten_get_now();
    // A rate of 0 means the browser's animation frames, and the final false lets this call return
    // instead of unwinding the caller's stack.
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
    // Checked after the events and before the update, so an ending asked for by input stops the
    // loop without another update or drawing.
    if (director.isEnding()) {
        // A page cannot close itself; the game stops drawing and the page says so.
        emscripten_cancel_main_loop();
        director.setRenderer(nullptr);
        log("the game has ended");
        return;
    }
    double now = emscripten_get_now();
    // The clock is in milliseconds and the game's step in seconds. After five hidden seconds this
    // is 5.0, and the cap below makes it 0.1.
    float measured = static_cast<float>((now - m_lastFrame) / 1000.0);
    m_lastFrame = now;
    float dt = m_options.fixedStep ? kFixedStep : std::min(measured, kLongestStep);
    director.mainLoop(dt);
    AudioEngine::instance().update(dt);
    director.drawScene();
    // Counted from `now`, which was read after the events were handled, so their cost is left out.
    double spent = emscripten_get_now() - now;
    ++m_stats.frames;
    m_stats.totalMilliseconds += spent;
    m_stats.worstMilliseconds = std::max(m_stats.worstMilliseconds, spent);
}

void BrowserLoop::handle(const SDL_Event& event)
{
    auto& touches = Director::instance().getTouchDispatcher();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touches arrive as fingers too; their mouse twins are skipped.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            m_mouseDown = true;
            touches.touchBegan(kMouseTouchId, toDesign(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && m_mouseDown) {
            touches.touchMoved(kMouseTouchId, toDesign(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // A release counts only after a press that was passed on, which keeps began and ended
        // paired for the mouse.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
            m_mouseDown = false;
            touches.touchEnded(kMouseTouchId, toDesign(event.button.x, event.button.y));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(event.tfinger); break;
    case SDL_KEYDOWN:
        // Key repeats are ignored, so holding the key down goes back once.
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

void BrowserLoop::handleFinger(const SDL_TouchFingerEvent& event)
{
    Size frame = m_view->getFrameSize();
    // Finger positions run from 0 to 1 across the canvas: 0.5 on a frame 800 wide is 400.
    Vec2 point = toDesign(event.x * frame.width, event.y * frame.height);
    auto& touches = Director::instance().getTouchDispatcher();
    auto known = m_fingers.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // A second press from a finger still listed keeps its number.
        int id = known != m_fingers.end() ? known->second : freeFingerId();
        m_fingers[event.fingerId] = id;
        touches.touchBegan(id, point);
        return;
    }
    if (known == m_fingers.end()) return;
    if (event.type == SDL_FINGERMOTION) {
        touches.touchMoved(known->second, point);
        return;
    }
    touches.touchEnded(known->second, point);
    // Erasing frees the number for the next finger, and comes last because `known` is read just
    // above.
    m_fingers.erase(known);
}

// Finds the lowest number above the mouse's that no held finger has: with 1 and 3 in use it gives
// 2.
int BrowserLoop::freeFingerId() const
{
    int id = kMouseTouchId + 1;
    auto taken = [&id](const auto& finger) { return finger.second == id; };
    while (std::any_of(m_fingers.begin(), m_fingers.end(), taken)) ++id;
    return id;
}

void BrowserLoop::setBackground(bool background)
{
    // Repeated reports of the same state stop here, so the application's two hooks strictly
    // alternate, starting with the background one.
    if (background == m_background) return;
    m_background = background;
    if (background) {
        m_application->applicationDidEnterBackground();
    } else {
        m_application->applicationWillEnterForeground();
    }
}

}  // namespace engine
