#include "engine/platform/DesktopLoop.h"

#include <SDL.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/platform/Application.h"
#include "engine/platform/FocusManagerCheck.h"
#include "engine/platform/GLView.h"
#include "engine/platform/TouchTranslator.h"
#include "engine/render/PictureCodec.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;

// Owns the SDL window and its renderer. Both stay null in a run without a window, which the
// destructor allows for; the other methods need them set.
struct Window {
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    ~Window()
    {
        // The renderer is released first because it draws into the window.
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
    }
    Size outputSize() const
    {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer->getSdlRenderer(), &width, &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }
    // Window coordinates (what mouse events carry) to output pixels; they differ on dense screens.
    Vec2 toPixels(float x, float y) const
    {
        // A window 800 wide with an output of 1600 pixels turns x = 100 into 200. A window size of
        // zero leaves the coordinate as it is, avoiding a division by zero.
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        Size output = outputSize();
        return {width > 0 ? x * output.width / width : x, height > 0 ? y * output.height / height : y};
    }
    // The renderer draws the whole output; the viewport and a matching scale put that picture
    // into the frame's part of the window, leaving the bars as cleared.
    void applyViewport(const Rect& frame) const
    {
        SDL_Renderer* sdl = renderer->getSdlRenderer();
        Size output = outputSize();
        // An output without area would make the scale below divide by zero.
        if (output.width <= 0 || output.height <= 0) return;
        SDL_Rect rect{static_cast<int>(frame.origin.x), static_cast<int>(frame.origin.y),
                      static_cast<int>(frame.size.width), static_cast<int>(frame.size.height)};
        // The viewport is given in scaled units: set it at scale 1.
        SDL_RenderSetScale(sdl, 1.0f, 1.0f);
        SDL_RenderSetViewport(sdl, &rect);
        // With an output 1000 wide and a frame 800 wide the scale is 0.8, so what is drawn at x =
        // 1000 lands on the frame's right edge.
        SDL_RenderSetScale(sdl, frame.size.width / output.width, frame.size.height / output.height);
    }
    void toggleFullScreen() const
    {
        // The current state is read from the window itself, so there is no separate flag to keep
        // in step.
        bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            log("window: cannot switch full screen (%s)", SDL_GetError());
        }
    }
};

class EventPump {
public:
    EventPump(Application& application, GLView& view, Window& window, const RunOptions& options)
        : m_application(application),
          m_view(view),
          m_window(window),
          m_options(options),
          m_touches([this](float x, float y) { return m_view.windowToDesign(m_window.toPixels(x, y)); },
                    [this](float x, float y) {
                        const Size output = m_window.outputSize();
                        return m_view.windowToDesign({x * output.width, y * output.height});
                    })
    {
    }

    // Delivers the frame's window events; false once the window was closed.
    bool poll(unsigned long frame)
    {
        // Stored before polling, so input created during this call carries the right frame number.
        m_frame = frame;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // Closing the window ends the poll at once; events still queued behind it are not
            // handled.
            if (event.type == SDL_QUIT) return false;
            handle(event);
        }
        return true;
    }

    void deliver(const ScriptedInput& input) const
    {
        // The game receives the input first; the optional callback is told afterwards.
        InputScript::dispatch(input);
        if (m_options.onInput) m_options.onInput(input);
    }

private:
    void handle(const SDL_Event& event)
    {
        if (auto touch = m_touches.translate(event)) {
            touch->frame = m_frame;
            deliver(*touch);
            return;
        }
        switch (event.type) {
        case SDL_KEYDOWN: handleKey(event.key); break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        default: break;
        }
    }

    void handleKey(const SDL_KeyboardEvent& event)
    {
        // A held key acts once, so full screen does not flicker back and forth and back is not
        // sent repeatedly.
        if (event.repeat) return;
        SDL_Keycode key = event.keysym.sym;
        Uint16 modifiers = event.keysym.mod;
        if (key == SDLK_F11 || (key == SDLK_RETURN && (modifiers & KMOD_ALT))) {
            m_window.toggleFullScreen();
        } else if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
            // Back travels as an input record like the touches, so onInput sees it too.
            ScriptedInput input;
            input.frame = m_frame;
            input.kind = ScriptedInput::Kind::Back;
            deliver(input);
        } else if (m_options.onKey && key >= SDLK_SPACE && key < 127 &&
                   !(modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
            // Reached for printable ASCII, codes 32 to 126. The key code ignores Shift, so Shift+A
            // arrives as 'a'.
            m_options.onKey(static_cast<char>(key));
        }
    }

    void handleWindow(const SDL_WindowEvent& event)
    {
        switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: m_view.setWindowSize(m_window.outputSize()); break;
        case SDL_WINDOWEVENT_MINIMIZED: setBackground(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (FocusManagerCheck::isFocusManaged(m_window.window)) setBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: setBackground(false); break;
        default: break;
        }
    }

    void setBackground(bool background)
    {
        // The application hears of changes only. The state starts as foreground, so a first focus
        // gain reports nothing.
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
    const RunOptions& m_options;
    TouchTranslator m_touches;
    unsigned long m_frame = 0;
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
    return true;
}

// The settings keys of the player's choice ("gl" or "software") and of the OpenGL driver found
// when none was made, so that later starts need not try OpenGL to learn it draws on the CPU.
constexpr const char* kRendererKey = "renderer";
constexpr const char* kGlDriverKey = "glDriver";

// Read before the launch starts: the settings are the launch's from then on.
SdlRenderer::Kind rendererKind(const RunOptions& options)
{
    const SettingsStore& settings = SettingsStore::instance();
    const std::string choice = options.renderer.empty() ? settings.getStringForKey(kRendererKey) : options.renderer;
    if (choice == "gl") return SdlRenderer::Kind::Accelerated;
    if (choice == "software") return SdlRenderer::Kind::Software;
    const std::string known = settings.getStringForKey(kGlDriverKey);
    if (known.empty()) return SdlRenderer::Kind::Automatic;
    return SdlRenderer::isCpuRasteriser(known) ? SdlRenderer::Kind::Software : SdlRenderer::Kind::Accelerated;
}

// After the launch: an automatic choice keeps what it learnt.
void rememberGlDriver(SdlRenderer::Kind kind, const SdlRenderer& renderer)
{
    if (kind != SdlRenderer::Kind::Automatic || renderer.getGlDriver().empty()) return;
    SettingsStore& settings = SettingsStore::instance();
    settings.setStringForKey(kGlDriverKey, renderer.getGlDriver());
    settings.flush();
}

// Read beside the launch, so through nothing of the engine's shared state.
SDL_Surface* readIcon(const std::string& path)
{
    std::size_t size = 0;
    void* bytes = SDL_LoadFile(path.c_str(), &size);
    std::string error = bytes ? "" : SDL_GetError();
    SDL_Surface* icon =
        bytes ? PictureCodec::decode(static_cast<const unsigned char*>(bytes), size, PictureCodec::Format::Png, error)
              : nullptr;
    SDL_free(bytes);
    if (!icon) log("window: cannot read the icon %s (%s)", path.c_str(), error.c_str());
    return icon;
}

// While the launch still runs, the icon on a dark window with a busy cursor until the first
// frame: an empty window would look hung. A launch already done needs no such picture, which
// would cost a present of its own.
class LaunchingScreen {
public:
    LaunchingScreen(const Window& window, const std::string& iconFile)
    {
        SDL_Surface* icon = iconFile.empty() ? nullptr : readIcon(iconFile);
        if (icon) SDL_SetWindowIcon(window.window, icon);
        show(window, icon);
        if (icon) SDL_FreeSurface(icon);
    }
    ~LaunchingScreen()
    {
        if (!m_cursor) return;
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(m_cursor);
    }
    LaunchingScreen(const LaunchingScreen&) = delete;
    LaunchingScreen& operator=(const LaunchingScreen&) = delete;

private:
    void show(const Window& window, SDL_Surface* icon)
    {
        m_cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
        if (m_cursor) SDL_SetCursor(m_cursor);
        SDL_Renderer* sdl = window.renderer->getSdlRenderer();
        SDL_SetRenderDrawColor(sdl, 24, 30, 44, 255);
        SDL_RenderClear(sdl);
        if (SDL_Texture* texture = icon ? SDL_CreateTextureFromSurface(sdl, icon) : nullptr) {
            Size output = window.outputSize();
            SDL_Rect place{static_cast<int>(output.width - icon->w) / 2, static_cast<int>(output.height - icon->h) / 2,
                           icon->w, icon->h};
            SDL_RenderCopy(sdl, texture, nullptr, &place);
            SDL_DestroyTexture(texture);
        }
        SDL_RenderPresent(sdl);
    }

    SDL_Cursor* m_cursor = nullptr;
};

// The script's events of a frame as the window's: dispatched and reported.
class ScriptCursor {
public:
    explicit ScriptCursor(const InputScript& script) : m_events(script.events()) {}
    // Walks the list once, so events must be in frame order and calls must come with rising frame
    // numbers. With events at frames 3, 3 and 7, frame 3 delivers two and the third waits for 7.
    // An event whose frame has already passed is skipped, not delivered late.
    void deliverFrame(unsigned long frame, const EventPump& pump)
    {
        while (m_next < m_events.size() && m_events[m_next].frame < frame) ++m_next;
        while (m_next < m_events.size() && m_events[m_next].frame == frame) pump.deliver(m_events[m_next++]);
    }

private:
    // Refers to the script's own list, so the script must outlive the cursor.
    const std::vector<ScriptedInput>& m_events;
    std::size_t m_next = 0;
};

// The window's last frame as it showed it, when it was read; else the scene drawn off-screen.
bool writeScreenshot(const std::string& path, SdlRenderer* window)
{
    SDL_Surface* shown = window ? window->takeReadFrame() : nullptr;
    if (!shown) return captureScreenshot(path);
    std::string error;
    bool written = PictureCodec::writePng(shown, path, error);
    if (!written) log("screenshot: %s", error.c_str());
    SDL_FreeSurface(shown);
    return written;
}

}  // namespace

int DesktopLoop::run(Application& application, const RunOptions& options)
{
    auto& director = Director::instance();
    GLView view({static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)});
    director.setOpenGLView(&view);

    Window window;
    bool windowed = !options.headless;
    MessageBoxPolicy::setInteractive(windowed);
    AudioEngine::instance().init(!windowed || options.silent);
    bool launched = false;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> icon(nullptr, SDL_FreeSurface);
    SdlRenderer::Kind kind = SdlRenderer::Kind::Automatic;
    if (windowed) {
        // Loading the tables, atlases and figures needs no window and no renderer (textures are
        // uploaded when first drawn), so it runs while the display is opened, which takes longer,
        // and then decodes what the first frame draws. Until the join this thread touches nothing
        // of the engine, and the launch touches no window: it lays out for the window asked for,
        // and the window's own size follows after the join.
        kind = rendererKind(options);
        // The icon is decoded on the loading thread too, once the launch is done, unless the
        // launching screen has taken it up by then.
        std::atomic<bool> loaded = false;
        std::atomic<bool> screenShown = false;
        std::thread loading([&] {
            launched = application.applicationDidFinishLaunching();
            if (launched) director.decodeScenePictures();
            loaded = true;
            if (!screenShown && !options.iconFile.empty()) icon.reset(readIcon(options.iconFile));
        });
        windowed = openWindow(options, window);
        if (windowed) window.renderer = SdlRenderer::createForWindow(window.window, true, kind);
        windowed = window.renderer != nullptr;
        {
            std::optional<LaunchingScreen> screen;
            screenShown = windowed && !loaded;
            if (screenShown) screen.emplace(window, options.iconFile);
            loading.join();
        }
        if (!windowed || screenShown) icon.reset();
        MessageBoxPolicy::setInteractive(windowed);
    } else {
        launched = application.applicationDidFinishLaunching();
    }
    HeadlessRenderer headless;
    if (windowed) {
        rememberGlDriver(kind, *window.renderer);
        view.setWindowSize(window.outputSize());
        director.setRenderer(window.renderer.get());
    } else {
        director.setRenderer(&headless);
    }
    if (!launched) {
        log("launch failed");
        director.setRenderer(nullptr);
        director.setOpenGLView(nullptr);
        return 1;
    }

    EventPump pump(application, view, window, options);
    ScriptCursor script(options.input);
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    unsigned long frame = 0;
    while (!director.isEnding()) {
        if (windowed && !pump.poll(frame)) break;
        script.deliverFrame(frame, pump);
        Uint64 now = SDL_GetPerformanceCounter();
        float measured = static_cast<float>((now - last) / frequency);
        last = now;
        float dt = options.fixedStep ? kFixedStep : std::min(measured, 0.1f);
        director.mainLoop(dt);
        AudioEngine::instance().update(dt);
        if (windowed) window.applyViewport(view.getViewport());
        // The last frame of a run of known length is the window's own picture.
        if (windowed && !options.screenshot.empty() && frame + 1 == options.frames) window.renderer->readNextFrame();
        director.drawScene();
        // Set after the first frame, which it would only delay.
        if (icon) {
            SDL_SetWindowIcon(window.window, icon.get());
            icon.reset();
        }
        double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        if (options.onFrameDrawn) options.onFrameDrawn(frame, spent);
        ++frame;
        if (options.frames > 0 && frame >= options.frames) break;
        if (windowed) {
            double wait = director.getAnimationInterval() - spent;
            if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    int status = 0;
    if (!options.screenshot.empty() && !writeScreenshot(options.screenshot, windowed ? window.renderer.get() : nullptr)) {
        log("screenshot: cannot write %s", options.screenshot.c_str());
        status = 1;
    }
    // The view and the renderers end with this call.
    director.setRenderer(nullptr);
    director.setOpenGLView(nullptr);
    return status;
}

}  // namespace engine
