// The browser host: the module of the page. main() only asks the page to read the save folder
// back from the browser's storage; the game launches when that is done (glacis_web_launch).
#include <emscripten.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopGame.h"
#include "GameShortcuts.h"
#include "WebHostBridge.h"
#include "WebStageApplication.h"
#include "data/TD_Language.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/platform/BrowserLoop.h"
#include "engine/storage/SettingsStore.h"
#include "shell/TD_NativeEntries.h"

namespace {

// Where the page's data package and the persistent save folder are mounted (runtime.js).
constexpr const char* kResourceRoot = "/res";
constexpr const char* kSaveFolder = "/save";

// Lives as long as the page: the browser calls the frames after main() has returned.
struct WebHost {
    WebHostBridge bridge;
    std::unique_ptr<engine::Application> application;
    engine::BrowserLoop loop;
};
WebHost* g_host = nullptr;

}  // namespace

EM_JS(void, glacis_open_save_folder, (const char* folder),
      { Module['glacisRuntime'].openSaveFolder(UTF8ToString(folder)); });

EM_JS(void, glacis_persist_save_folder, (), { Module['glacisRuntime'].persistSaveFolder(); });

EM_JS(void, glacis_page_notice, (const char* text), {
    var page = Module['glacisPage'];
    if (page) page.onNotice(UTF8ToString(text));
});

EM_JS(void, glacis_page_ended, (), {
    var page = Module['glacisPage'];
    if (page) page.onEnded();
});

namespace {

// Ends the game as the desktop launcher does when its loop returns: the module goes (its last
// analytics event with it), then the scene graph and the sound.
void endGame()
{
    g_host->application.reset();
    TD_HostBridge::install(nullptr);
    engine::Director::instance().purge();
    engine::AudioEngine::instance().shutdown();
    glacis_page_ended();
}

}  // namespace

extern "C" {

// Before the launch, once the save folder is read: the browser's language ("zh-CN"), the
// address's ?lang= and the languages the page fetches when chosen ("zh,fr"). Returns the language
// the game will be played in, which the page fetches before it launches the game.
EMSCRIPTEN_KEEPALIVE const char* glacis_web_language(const char* system, const char* chosen, const char* fetchable)
{
    auto& store = engine::SettingsStore::instance();
    store.setDirectory(kSaveFolder);
    store.setAfterFlush([] { glacis_persist_save_folder(); });
    TD_Language::setSystemLanguage(TD_Language::fromLocale(system ? system : ""));
    TD_Language::setOverride(TD_Language::fromLocale(chosen ? chosen : ""));
    std::vector<std::string> codes;
    std::stringstream list(fetchable ? fetchable : "");
    for (std::string code; std::getline(list, code, ',');) codes.push_back(code);
    TD_Language::setFetchable(codes);
    static std::string wanted;
    wanted = TD_Language::wanted();
    return wanted.c_str();
}

// Called once the save folder holds what the browser had kept (or nothing, if it keeps nothing).
// chapter 0 opens the title page; fixedStep makes every frame 1/60 s, for repeatable runs.
EMSCRIPTEN_KEEPALIVE void glacis_web_launch(int chapter, int stage, int fixedStep)
{
    if (g_host) return;
    g_host = new WebHost;
    TD_HostBridge::install(&g_host->bridge);
    if (chapter > 0) {
        // Straight in means past the tutorial, as the launcher's --stage.
        g_host->application = std::make_unique<WebStageApplication>(
            chapter, stage, [](const std::string& text) { glacis_page_notice(text.c_str()); });
    } else {
        g_host->application = std::make_unique<DesktopGame>();
    }
    engine::BrowserRunOptions options;
    options.fixedStep = fixedStep != 0;
    options.onKey = [](char key) { return GameShortcuts::press(key); };
    options.onEnded = endGame;
    if (!g_host->loop.start(*g_host->application, options)) glacis_page_notice("The game could not start.");
}

// The page's sound switch, while the game runs.
EMSCRIPTEN_KEEPALIVE void glacis_web_set_sound(int on)
{
    if (g_host) nativeIsOpenSound(on);
}

// The page holds the game paused (held upright), or holds its frames while it fetches content.
EMSCRIPTEN_KEEPALIVE void glacis_web_set_paused(int paused)
{
    if (g_host) g_host->loop.setPagePaused(paused != 0);
}

EMSCRIPTEN_KEEPALIVE void glacis_web_set_held(int held)
{
    if (g_host) g_host->loop.setHeld(held != 0);
}

// Frame costs since the last reset, for the page's figures: frames, total and worst milliseconds.
EMSCRIPTEN_KEEPALIVE double glacis_web_frame_stat(int which)
{
    if (!g_host) return 0;
    const engine::BrowserFrameStats& stats = g_host->loop.getFrameStats();
    switch (which) {
    case 0: return static_cast<double>(stats.frames);
    case 1: return stats.totalMilliseconds;
    case 2: return stats.worstMilliseconds;
    default: g_host->loop.resetFrameStats(); return 0;
    }
}

}  // extern "C"

int main()
{
    engine::FileUtils::instance().setResourceRoot(kResourceRoot);
    engine::FileUtils::instance().setWritablePath(kSaveFolder);
    glacis_open_save_folder(kSaveFolder);
    return 0;
}
