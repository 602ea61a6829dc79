/*
 * Launches the game, enters a stage directly if the save has not opened it, and starts the bot.
 * finish merges both statuses, a loop error taking precedence over the bot's.
 */
#include "autoplay/AutoplayApplication.h"

#include "data/TD_DataManage.h"

AutoplayApplication::AutoplayApplication(int chapterNumber, int stageNumber, int passCount)
    : StageApplication(chapterNumber, stageNumber, false), passes(passCount)
{
}

bool AutoplayApplication::applicationDidFinishLaunching()
{
    // StageApplication's own version would enter the stage at once, so it is bypassed.
    if (!DesktopGame::applicationDidFinishLaunching()) return false;
    if (chapter > 0 && !TD_DataManage::isOpenStage(chapter, stage) && !enterStraight()) return false;
    bot = std::make_unique<Autoplay>(chapter, stage, stdout, passes);
    bot->start();
    return true;
}

int AutoplayApplication::finish(int loopStatus)
{
    const int botStatus = bot ? bot->finish() : 1;
    return loopStatus != 0 ? loopStatus : botStatus;
}
