#include "HeadlessRun.h"

#include <atomic>
#include <filesystem>
#include <system_error>

#include "HeadlessApplication.h"
#include "data/TD_HostBridge.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/storage/SettingsStore.h"

namespace {

// The engine and the game are singletons: two runs at once would share them.
std::atomic<bool> g_running{false};

}  // namespace

int HeadlessRun::run(const HeadlessRequest& request, TD_HostBridge& bridge)
{
    if (request.frames <= 0 || request.resourceDir.empty()) {
        engine::log("host: a headless run needs a positive frame count and a resource folder (got %ld frames)",
                    request.frames);
        return 2;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(request.resourceDir, error)) {
        engine::log("host: the resource folder %s does not exist or is no folder", request.resourceDir.c_str());
        return 1;
    }
    if (g_running.exchange(true)) {
        engine::log("host: a headless run is already in progress; refused");
        return 2;
    }
    auto& files = engine::FileUtils::instance();
    files.setResourceRoot(request.resourceDir);
    if (!request.saveDir.empty()) files.setWritablePath(request.saveDir);
    engine::SettingsStore::instance().setDirectory(files.getWritablePath());

    // Entries that arrived while no game ran had nothing to act on; they must not hit this one.
    auto& queue = engine::MainThreadQueue::instance();
    queue.clear();
    queue.bindCurrentThread();
    TD_HostBridge::install(&bridge);
    int status = 0;
    {
        HeadlessApplication application(request.chapter, request.stage, request.onFrame);
        engine::RunOptions options;
        options.headless = true;
        options.fixedStep = true;
        options.frames = static_cast<unsigned long>(request.frames);
        status = engine::DesktopLoop().run(application, options);
    }
    // The application's end reported through the bridge; now nothing may reach the host or the
    // torn-down game any more.
    TD_HostBridge::install(nullptr);
    queue.unbind();
    queue.clear();
    engine::Director::instance().purge();
    engine::AudioEngine::instance().shutdown();
    g_running = false;
    return status;
}
