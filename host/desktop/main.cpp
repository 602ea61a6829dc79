// The desktop launcher: the Linux host of the game module.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "DemoApplication.h"
#include "DesktopGame.h"
#include "DesktopHostBridge.h"
#include "GameShortcuts.h"
#include "InputRecorder.h"
#include "LauncherOptions.h"
#include "ResourceCheckCommand.h"
#include "StageApplication.h"
#include "autoplay/AutoplayApplication.h"
#include "data/TD_Language.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// The resource folder beside the executable: the build tree's Resources, or the installed share.
std::string findResources(const char* argv0)
{
    std::error_code error;
    // The link names the running binary whatever the working directory or PATH lookup; argv[0]
    // serves only when it cannot be read.
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) executable = fs::absolute(argv0, error);
    fs::path folder = executable.parent_path();
    // The first candidate holding an iphonehd folder wins. For /usr/bin/glacis these are
    // /usr/bin/Resources, /Resources and /usr/share/glacis/Resources.
    for (const fs::path& candidate :
         {folder / "Resources", folder / ".." / ".." / "Resources", folder / ".." / "share" / "glacis" / "Resources"}) {
        if (fs::is_directory(candidate / "iphonehd", error)) return fs::weakly_canonical(candidate, error).string();
    }
    // Returned unchecked: main tests the folder and names this path in its error message.
    return (folder / "Resources").string();
}

// The locale variables in the order the C library ranks them for messages.
std::string systemLanguage()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset, so an empty LC_ALL still lets LANG
        // decide.
        if (value && *value) return TD_Language::fromLocale(value);
    }
    return {};
}
}  // namespace

// Exit status 2 means a bad command line, 1 a missing resource folder or a recording that cannot
// be opened. Both leave before the bridge is installed, so they need no teardown.
int main(int argc, char** argv)
{
    std::string error;
    auto options = LauncherOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "glacis: %s\n%s", error.c_str(), LauncherOptions::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(LauncherOptions::helpText(), stdout);
        return 0;
    }
    // Runs before any engine service is set up, and its result becomes the exit status.
    if (!options->checkResources.empty()) return ResourceCheckCommand::run(options->checkResources, stdout, stderr);
    auto& files = engine::FileUtils::instance();
    const std::string resources = options->resources.empty() ? findResources(argv[0]) : options->resources;
    // With an error code passed, is_directory returns false on failure instead of throwing.
    std::error_code missing;
    if (!fs::is_directory(resources, missing)) {
        std::fprintf(stderr, "glacis: the resource folder %s does not exist or is no folder\n", resources.c_str());
        return 1;
    }
    files.setResourceRoot(resources);
    if (!options->saveDir.empty()) files.setWritablePath(options->saveDir);
    // Read back rather than taken from the options, so settings and bridge share one folder even
    // when no save folder was given.
    std::string saveFolder = files.getWritablePath();
    engine::SettingsStore::instance().setDirectory(saveFolder);

    TD_Language::setSystemLanguage(systemLanguage());
    TD_Language::setOverride(options->language);

    engine::RunOptions& run = options->run;
    run.iconFile = (fs::path(files.getResourceRoot()) / "iphonehd" / "icon" / "glacis.png").string();
    run.onKey = [](char key) { GameShortcuts::press(key); };
    // Declared outside the if because onInput keeps a reference to it for the whole loop.
    InputRecorder recorder;
    if (!options->record.empty()) {
        if (!recorder.open(options->record, error)) {
            std::fprintf(stderr, "glacis: %s\n", error.c_str());
            return 1;
        }
        run.onInput = [&recorder](const engine::ScriptedInput& input) { recorder.record(input); };
    }

    // Must outlive the application block below, since only its address is installed.
    DesktopHostBridge bridge(saveFolder, !options->mute);
    TD_HostBridge::install(&bridge);
    int status = 0;
    {
        // The block destroys the application while the bridge is still installed, so calls made
        // during its destruction can still reach the host.
        std::unique_ptr<engine::Application> application;
        // Non-owning, and null unless autoplay was chosen; application keeps the object alive
        // until the block ends.
        AutoplayApplication* bot = nullptr;
        // The order sets precedence: demo beats autoplay, which beats a single stage.
        if (options->demo) {
            application = std::make_unique<DemoApplication>();
        } else if (options->autoplay) {
            auto autoplay = std::make_unique<AutoplayApplication>(options->autoplayChapter, options->autoplayStage,
                                                                  options->autoplayPasses, options->autoplaySettings);
            bot = autoplay.get();
            application = std::move(autoplay);
        } else if (options->stageChapter > 0) {
            application = std::make_unique<StageApplication>(options->stageChapter, options->stageNumber,
                                                             options->tutorial);
        } else {
            application = std::make_unique<DesktopGame>();
        }
        status = engine::DesktopLoop().run(*application, run);
        // The bot turns the loop's status into the exit status, and must do so before the block
        // destroys it.
        if (bot) status = bot->finish(status);
    }
    TD_HostBridge::install(nullptr);
    // Tear the scene graph and the sound down while every engine service still exists.
    engine::Director::instance().purge();
    engine::AudioEngine::instance().shutdown();
    return status;
}
