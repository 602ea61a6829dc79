#include "battlefield/StagePlayFixture.h"

#include <algorithm>
#include <filesystem>

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "shell/TD_Main.h"

namespace fs = std::filesystem;

namespace glacis::test {

void StagePlayFixture::useFixtureStages(const char* folder)
{
    overlay = std::make_unique<OverlaidResources>(GLACIS_RESOURCES, fs::path(GLACIS_FIXTURES) / "battlefield" / folder);
    useResources(overlay->root());
}

bool StagePlayFixture::enterStage(int chapter, int stage)
{
    TD_Main* main = getMain();
    if (!main || !main->enterStage(chapter, stage)) return false;
    // The countdown lasts about 4 s.
    return advanceUntil([] { return game()->isStarted(); }, 10 * 60);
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
