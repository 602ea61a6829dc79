/*
 * Runs the game inside a browser page, one animation frame at a time. start() builds the view, the
 * SDL window and the renderer in that order, launches the application and then installs the
 * browser callbacks, whose thunks turn their user pointer back into the loop. Back keys are
 * counted as they arrive and delivered at the next frame, after the queued SDL events and ahead of
 * update, sound and drawing. The hidden and paused states meet in updateBackground(). end() takes
 * the callbacks down and clears m_application, which the remaining entry points test.
 */
#include "engine/platform/BrowserLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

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
    : m_touches([this](float x, float y) { return mouseToDesign(x, y); },
                [this](float x, float y) {
                    // Finger positions are fractions of the frame: 0.5 on a frame 800 wide is
                    // pixel 400. The view is read at call time, since it does not exist until
                    // start().
                    const Size frame = m_view->getFrameSize();
                    return toDesign(x * frame.width, y * frame.height);
                })
{
}

BrowserLoop::~BrowserLoop()
{
    // The renderer draws into the window, so it has to go first; left to member destruction, it
    // would outlive the window.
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
    // Provisional size in page pixels; the real pixel count is known only once the renderer
    // exists.
    m_view = std::make_unique<GLView>(
        Size{static_cast<float>(options.canvasWidth), static_cast<float>(options.canvasHeight)});
    director.setOpenGLView(m_view.get());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("canvas: cannot start video (%s)", SDL_GetError());
        return false;
    }
    // Resizable: the page sizes the canvas to the window, and the canvas follows, with as many
    // pixels as the screen has under it.
    m_window = SDL_CreateWindow("Glacis", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, options.canvasWidth,
                                options.canvasHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        log("canvas: cannot open the canvas (%s)", SDL_GetError());
        return false;
    }
    // The browser paces the frames; waiting for the display on top of that would halve the rate.
    m_renderer = SdlRenderer::createForWindow(m_window, false);
    if (!m_renderer) return false;
    // On a dense screen this is larger than the requested canvas size, and it must be right before
    // the application launches and reads the view.
    m_view->setFrameSize(outputSize());
    director.setRenderer(m_renderer.get());
    MessageBoxPolicy::setInteractive(true);
    AudioEngine::instance().init(false);

    if (!application.applicationDidFinishLaunching()) {
        log("launch failed");
        director.setRenderer(nullptr);
        return false;
    }
    // The video subsystem's own key handlers cancel every key, the browser's too; ours take only
    // the game's.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    // Has to follow the removal above, because setting a null callback clears the handlers
    // registered for that event on the window, this one included.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &BrowserLoop::keyThunk);
    emscripten_set_visibilitychange_callback(this, true, &BrowserLoop::visibilityThunk);
    EmscriptenVisibilityChangeEvent visibility;
    // The callback reports changes only, so a page that is already hidden at launch must be asked
    // for its state here.
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden) {
        m_hidden = true;
        updateBackground();
    }
    // Taken after the launch, so that loading time does not count towards the first step.
    m_lastFrame = emscripten_get_now();
    // A rate of 0 means the browser's animation frames, and the final false lets this call return
    // instead of unwinding the stack.
    emscripten_set_main_loop_arg(&BrowserLoop::frameThunk, this, 0, false);
    return true;
}

void BrowserLoop::frameThunk(void* loop)
{
    static_cast<BrowserLoop*>(loop)->frame();
}

EM_BOOL BrowserLoop::visibilityThunk(int, const EmscriptenVisibilityChangeEvent* event, void* loop)
{
    auto* self = static_cast<BrowserLoop*>(loop);
    if (!self->m_application) return false;
    self->m_hidden = event->hidden;
    self->updateBackground();
    return false;
}

EM_BOOL BrowserLoop::keyThunk(int, const EmscriptenKeyboardEvent* event, void* loop)
{
    return static_cast<BrowserLoop*>(loop)->key(*event);
}

bool BrowserLoop::key(const EmscriptenKeyboardEvent& event)
{
    // Returning false leaves the key to the browser; true cancels its default action.
    if (!m_application || event.ctrlKey || event.altKey || event.metaKey) return false;
    const std::string name = event.key;
    if (name == "Escape" || name == "Backspace") {
        // Taken at the next frame, as the other input is, so a held frame keeps it too.
        if (!event.repeat) ++m_pendingBacks;
        // Also for repeats: they add no further back press, but the browser must not act on them
        // either.
        return true;
    }
    // Named keys such as "Enter" are longer than one byte, and so is any character outside ASCII
    // in UTF-8; both are passed over.
    if (name.size() != 1 || !m_options.onKey) return false;
    char character = name[0];
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
    return m_options.onKey(character);
}

void BrowserLoop::frame()
{
    auto& director = Director::instance();
    // Leaving before the poll keeps SDL events and back presses queued until the hold ends.
    if (m_held) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    for (; m_pendingBacks > 0; --m_pendingBacks) director.getKeypadDispatcher().dispatchBack();
    // Checked after the input, so a back press that ends the game stops it before another update.
    if (director.isEnding()) {
        end();
        return;
    }
    double now = emscripten_get_now();
    float measured = static_cast<float>((now - m_lastFrame) / 1000.0);
    m_lastFrame = now;
    // After a five-second gap the measured step is 5.0 and the game advances 0.1; a fixed step
    // ignores the measurement altogether.
    float dt = m_options.fixedStep ? kFixedStep : std::min(measured, kLongestStep);
    director.mainLoop(dt);
    AudioEngine::instance().update(dt);
    director.drawScene();
    // Counted from after the input handling, so events and back presses are not part of the cost.
    double spent = emscripten_get_now() - now;
    ++m_stats.frames;
    m_stats.totalMilliseconds += spent;
    m_stats.worstMilliseconds = std::max(m_stats.worstMilliseconds, spent);
}

void BrowserLoop::end()
{
    // A page cannot close itself: the frames stop, the sound with them, and the host says so.
    emscripten_cancel_main_loop();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
    AudioEngine::instance().stopAllEffects();
    AudioEngine::instance().stopBackgroundMusic();
    Director::instance().setRenderer(nullptr);
    m_application = nullptr;
    log("the game has ended");
    // Last, so the host is told only once frames, sound and drawing have been detached.
    if (m_options.onEnded) m_options.onEnded();
}

Vec2 BrowserLoop::mouseToDesign(float x, float y) const
{
    // The mouse comes in the canvas's page pixels, the frame is in the device's.
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    Size frame = m_view->getFrameSize();
    // With a window 400 wide and a frame of 800, the factor is 2 and mouse x 100 becomes 200. A
    // zero window size falls back to 1 to avoid dividing by zero.
    float sx = width > 0 ? frame.width / static_cast<float>(width) : 1;
    float sy = height > 0 ? frame.height / static_cast<float>(height) : 1;
    return toDesign(x * sx, y * sy);
}

void BrowserLoop::handle(const SDL_Event& event)
{
    if (auto touch = m_touches.translate(event)) {
        InputScript::dispatch(*touch);
        return;
    }
    switch (event.type) {
    case SDL_WINDOWEVENT:
        // Keeps the frame size current, which both the mouse and the finger conversions scale by.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m_view->setFrameSize(outputSize());
        break;
    default: break;
    }
}

void BrowserLoop::setPagePaused(bool paused)
{
    m_pagePaused = paused;
    // Without an application there is no hook to call; the flag is still recorded.
    if (m_application) updateBackground();
}

void BrowserLoop::updateBackground()
{
    const bool background = m_hidden || m_pagePaused;
    // Only a change of the combined state reaches the application: hiding a page that is already
    // paused calls nothing, and releasing the pause while hidden keeps it in the background.
    // Callers make sure m_application is set.
    if (background == m_background) return;
    m_background = background;
    if (background) {
        m_application->applicationDidEnterBackground();
    } else {
        m_application->applicationWillEnterForeground();
    }
}

}  // namespace engine
