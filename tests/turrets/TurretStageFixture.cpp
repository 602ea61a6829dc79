/*
 * Drives a launched game for turret tests: the stage is entered first, and the other helpers then
 * act on the running game through its global accessors, which they dereference unchecked.
 */
#include "turrets/TurretStageFixture.h"

#include <filesystem>

#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/TD_DataManage.h"
#include "hud/TD_GameMenu.h"
#include "shell/TD_Main.h"

namespace fs = std::filesystem;

namespace glacis::test {

void TurretStageFixture::SetUp()
{
    GameFixture::SetUp();
    overlay = std::make_unique<OverlaidResources>(GLACIS_RESOURCES, fs::path(GLACIS_FIXTURES) / "turrets" / "menu");
    useResources(overlay->root());
    // Marked before enterStage launches the game, so the stage starts with the tutorial done.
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
    // The tile centre is in the map's own coordinates, hence the conversion.
    return map()->convertToWorldSpace(map()->getTileCenter(row, col));
}

void TurretStageFixture::setGold(int gold)
{
    // Through the game layer's own doors, as the stage would get there.
    game()->spendGold(game()->getGold());
    // The whole balance was spent first, so the sum is exact: 300 held and 500 asked goes 300, 0,
    // 500.
    game()->earnGold(gold);
}

TD_Turret* TurretStageFixture::buildFree(int kind, int row, int col)
{
    game()->buildTurret(kind, row, col, false);
    // Looked up by cell, so this returns whatever stands there after the build call.
    return game()->getTurret(row, col);
}

}  // namespace glacis::test
