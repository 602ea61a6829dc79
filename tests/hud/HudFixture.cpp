/*
 * Drives a launched game frame by frame for the HUD tests. SetUp launches it, open enters a stage,
 * and play goes on to tap away notices until the stage has started. winWith and lose set the
 * counters directly, then run one frame so that the game itself notices the outcome.
 */
#include "hud/HudFixture.h"

#include <filesystem>

#include "battlefield/TD_GameMain.h"
#include "engine/audio/AudioEngine.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"

namespace glacis::test {

void HudFixture::SetUp()
{
    GameFixture::SetUp();
    launch();
}

bool HudFixture::open(int chapter, int stage, bool tutorial)
{
    if (!tutorial) messages()->skipTeaching();
    // The comma expression runs one frame after a successful entry and yields true; a refused
    // entry runs none.
    return getMain()->enterStage(chapter, stage) && (advance(), true);
}

bool HudFixture::play(int chapter, int stage)
{
    if (!open(chapter, stage)) return false;
    return advanceUntil(
        [this] {
            if (messages()->isNoticeShown() || messages()->isShovelTipShown()) tap(engine::Vec2(400, 240), 1);
            return game()->isStarted();
        },
        12 * 60);
}

bool HudFixture::advanceUntil(const std::function<bool()>& done, int limit)
{
    for (int i = 0; i < limit; ++i) {
        advance();
        if (done()) return true;
    }
    return false;
}

void HudFixture::winWith(int carrots)
{
    // The carrots are set first, because the frame that finds no enemies left rates the stage by
    // them.
    game()->setCarrotsLeft(carrots);
    game()->removeCurrentEnemy();
    game()->setEnemiesLeft(0);
    advance();
}

void HudFixture::lose()
{
    game()->setCarrotsLeft(0);
    advance();
}

void HudFixture::tapNamed(const char* name, int settle)
{
    engine::Node* node = find(name);
    // A fatal assertion leaves this helper but not the calling test, which runs on.
    ASSERT_NE(node, nullptr) << name;
    tap(node, settle);
}

TD_GameMain* HudFixture::game()
{
    return getGameMain();
}

TD_GameMenu* HudFixture::hud()
{
    return game()->getGameMenu();
}

TD_GameMsg* HudFixture::messages()
{
    return game()->getGameMsg();
}

bool HudFixture::loopRuns()
{
    return game()->isScheduled(&TD_GameMain::doLogic);
}

std::vector<std::string> HudFixture::takeEffects()
{
    auto& audio = engine::AudioEngine::instance();
    std::vector<std::string> names;
    for (const std::string& path : audio.effectPlayLog())
        names.push_back(std::filesystem::path(path).filename().string());
    // Clearing after the copy makes the next call start from here.
    audio.clearEffectPlayLog();
    return names;
}

}  // namespace glacis::test
