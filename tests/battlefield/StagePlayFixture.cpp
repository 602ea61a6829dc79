#include "battlefield/StagePlayFixture.h"

#include <algorithm>
#include <filesystem>

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"

namespace fs = std::filesystem;

namespace glacis::test {

namespace {
// Links every entry of `from` into `to`, except the folders named in `merged`, whose entries
// are linked one by one so that fixture files can stand beside them.
void linkTree(const fs::path& from, const fs::path& to, const std::vector<std::string>& merged)
{
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        if (std::find(merged.begin(), merged.end(), name) != merged.end()) {
            linkTree(entry.path(), to / name, {});
        } else {
            fs::create_symlink(entry.path(), to / name);
        }
    }
}

// Copies the fixture's files over the links.
void overlayTree(const fs::path& from, const fs::path& to)
{
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        fs::remove(target);
        fs::copy_file(entry.path(), target);
    }
}
}  // namespace

void StagePlayFixture::useFixtureStages(const char* folder)
{
    linkTree(fs::path(GLACIS_RESOURCES) / "iphonehd", overlay.path() / "iphonehd", {"db", "map"});
    overlayTree(fs::path(GLACIS_FIXTURES) / "battlefield" / folder, overlay.path());
    useResources(overlay.path().string());
}

bool StagePlayFixture::enterStage(int chapter, int stage)
{
    TD_Main* main = getMain();
    // Straight in, as the launcher's --stage: past the tutorial of stage 1-1.
    if (game() && game()->getGameMsg()) game()->getGameMsg()->skipTeaching();
    if (!main || !main->enterStage(chapter, stage)) return false;
    // The countdown lasts about 4 s; a notice (or the shovel tip) waits for a touch.
    return advanceUntil(
        [this] {
            TD_GameMsg* messages = game()->getGameMsg();
            if (messages->isNoticeShown() || messages->isShovelTipShown()) tap(engine::Vec2(400, 240), 1);
            return game()->isStarted();
        },
        12 * 60);
}

bool StagePlayFixture::advanceUntil(const std::function<bool()>& done, int limit)
{
    for (int i = 0; i < limit; ++i) {
        advance();
        if (done()) return true;
    }
    return false;
}

TD_GameMain* StagePlayFixture::game()
{
    return getGameMain();
}

std::vector<TD_Enemy*> StagePlayFixture::waveEnemies()
{
    std::vector<TD_Enemy*> enemies;
    for (const auto& enemy : game()->getEnemyList()) {
        if (!enemy->isMapObj()) enemies.push_back(enemy.get());
    }
    return enemies;
}

}  // namespace glacis::test
