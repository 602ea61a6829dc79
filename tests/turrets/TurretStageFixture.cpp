#include "turrets/TurretStageFixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/TD_DataManage.h"
#include "hud/TD_GameMenu.h"
#include "shell/TD_Main.h"

namespace fs = std::filesystem;

namespace glacis::test {

namespace {
// Links every entry of `from` into `to`, except the folders named in `merged`, whose entries are
// linked one by one so that the fixture's files can replace some of them.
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

void copyOver(const fs::path& from, const fs::path& to)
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

void TurretStageFixture::SetUp()
{
    GameFixture::SetUp();
    linkTree(fs::path(GLACIS_RESOURCES) / "iphonehd", overlay.path() / "iphonehd", {"db", "map"});
    copyOver(fs::path(GLACIS_FIXTURES) / "turrets", overlay.path());
    useResources(overlay.path().string());
    TD_DataManage::saveTeachingFinshed(true);
}

bool TurretStageFixture::enterStage()
{
    launch();
    TD_Main* main = getMain();
    if (!main || !main->enterStage(kChapter, kStage)) return false;
    // The countdown lasts about 4 s.
    return advanceUntil([] { return game()->isStarted(); }, 10 * 60);
}

TD_GameMain* TurretStageFixture::game()
{
    return getGameMain();
}

TD_GameMap* TurretStageFixture::map()
{
    return getGameMap();
}

TD_BuildMenu* TurretStageFixture::buildMenu()
{
    return game()->getBuildMenu();
}

engine::Vec2 TurretStageFixture::cellOnScreen(int row, int col)
{
    return map()->convertToWorldSpace(map()->getTileCenter(row, col));
}

void TurretStageFixture::setGold(int gold)
{
    game()->getGameMenu()->setGold(gold);
}

TD_Turret* TurretStageFixture::buildFree(int kind, int row, int col)
{
    game()->buildTurret(kind, row, col, false);
    return game()->getTurret(row, col);
}

}  // namespace glacis::test
