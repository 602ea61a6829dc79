/*
 * Runs the game application inside a test, with silent audio and settings kept in a temporary
 * folder. SetUp readies the shared services, useFixtureStages may then swap in test stages, launch
 * starts the application, and enterStage waits until the stage has started. From there a test
 * drives frames with advance or advanceUntil and looks at the result through game and waveEnemies.
 * useFixtureStages has to come before launch, which reads the resource path.
 */
#include "battlefield/StageFixture.h"

#include <filesystem>

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/storage/SettingsStore.h"
#include "shell/TD_Main.h"

namespace fs = std::filesystem;

namespace glacis::test {

namespace {
// Links every entry of `from` into `to`, except the folders named in `merged`, whose entries
// are linked one by one so that fixture files can stand beside them.
void linkTree(const fs::path& from, const fs::path& to, const std::vector<std::string>& merged)
{
    // The merged list must name each folder the overlay writes into, since writing into a folder
    // linked whole would change the original.
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        if (std::find(merged.begin(), merged.end(), name) != merged.end()) {
            // Nothing is merged further down: folders inside a merged one are linked whole.
            linkTree(entry.path(), to / name, {});
        } else {
            fs::create_symlink(entry.path(), to / name);
        }
    }
}

// Copies the fixture's files over the links.
void overlayTree(const fs::path& from, const fs::path& to)
{
    // A folder is visited before its contents, so the parent exists by the time a file is copied.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        // Removes the link itself, not the file it leads to, and does nothing if there is none.
        // copy_file fails on an existing target, so this comes first.
        fs::remove(target);
        fs::copy_file(entry.path(), target);
    }
}
}  // namespace

int StageHost::count(const std::string& name) const
{
    int n = 0;
    for (const auto& event : events) n += event.first == name;
    return n;
}

void StageFixture::SetUp()
{
    auto& director = engine::Director::instance();
    director.purge();
    director.setOpenGLView(&view);
    director.setRenderer(&renderer);
    director.getScheduler().setTimeScale(1.0f);
    resources = GLACIS_RESOURCES;
    engine::AudioEngine::instance().useSilentBackend();
    engine::SettingsStore::instance().setDirectory(saveFolder.path().string());
    TD_HostBridge::install(&host);
}

void StageFixture::TearDown()
{
    // The application goes first, while view, renderer and host are still in place. These belong
    // to the fixture, so the longer-lived services must drop them before it is destroyed.
    application.reset();
    TD_HostBridge::install(nullptr);
    auto& director = engine::Director::instance();
    director.purge();
    director.getTouchDispatcher().removeAllDelegates();
    director.getScheduler().setTimeScale(1.0f);
    director.setOpenGLView(nullptr);
    director.setRenderer(nullptr);
    engine::AudioEngine::instance().shutdown();
    engine::SettingsStore::instance().setDirectory("");
    engine::FileUtils::instance().setResourceRoot("");
}

void StageFixture::useFixtureStages()
{
    linkTree(fs::path(GLACIS_RESOURCES) / "iphonehd", overlay.path() / "iphonehd", {"db", "map"});
    overlayTree(fs::path(GLACIS_FIXTURES) / "battlefield" / "stages", overlay.path());
    resources = overlay.path().string();
}

void StageFixture::launch()
{
    // A failed ASSERT only leaves this function; the calling test carries on unless it checks for
    // the failure.
    ASSERT_TRUE(fs::is_directory(fs::path(resources) / "iphonehd")) << resources << ": build glacis_content first";
    engine::FileUtils::instance().setResourceRoot(resources);
    application = std::make_unique<TD_AppDelegate>();
    ASSERT_TRUE(application->applicationDidFinishLaunching());
    advance();
}

bool StageFixture::enterStage(int chapter, int stage)
{
    TD_Main* main = getMain();
    // False means no main object, a refused stage or one still not started after 600 advances.
    if (!main || !main->enterStage(chapter, stage)) return false;
    // The countdown lasts about 4 s.
    return advanceUntil([] { return game()->isStarted(); }, 10 * 60);
}

void StageFixture::advance(int frames)
{
    auto& director = engine::Director::instance();
    for (int i = 0; i < frames; ++i) director.mainLoop(kFrame);
}

bool StageFixture::advanceUntil(const std::function<bool()>& done, int limit)
{
    for (int i = 0; i < limit; ++i) {
        // The condition is checked after advancing, so one that already holds still costs an
        // advance.
        advance();
        if (done()) return true;
    }
    return false;
}

TD_GameMain* StageFixture::game()
{
    return getGameMain();
}

std::vector<TD_Enemy*> StageFixture::waveEnemies()
{
    std::vector<TD_Enemy*> enemies;
    // The returned pointers do not keep the enemies alive, so fetch them again after advancing.
    for (const auto& enemy : game()->getEnemyList()) {
        if (!enemy->isMapObj()) enemies.push_back(enemy.get());
    }
    return enemies;
}

}  // namespace glacis::test
