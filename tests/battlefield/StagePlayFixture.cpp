/*
 * Brings the running game into one stage past its countdown, optionally over a folder of small
 * stages, and steps frames until a condition holds. Entering a stage runs on advanceUntil, so a
 * countdown that stays stuck ends in false and not in a hang.
 */
#include "battlefield/StagePlayFixture.h"

#include <algorithm>
#include <filesystem>

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "hud/TD_GameMsg.h"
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
    // Straight in, as the launcher's --stage: past the tutorial of stage 1-1.
    if (game() && game()->getGameMsg()) game()->getGameMsg()->skipTeaching();
    // game() may be null before the first stage, hence the check above. Once the stage is entered,
    // the condition below uses it unchecked, each frame.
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
        // Obstacles sit in the same list as the wave. The pointers are borrowed: an enemy swept
        // from the list may be gone.
        if (!enemy->isMapObj()) enemies.push_back(enemy.get());
    }
    return enemies;
}

}  // namespace glacis::test
