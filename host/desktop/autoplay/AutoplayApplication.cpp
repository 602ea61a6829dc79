/*
 * Launches the game for a bot run, prepares it and starts the bot, then turns the bot's result
 * into the exit status. Changes to the game's data, and the direct entry into a closed stage, come
 * before the bot starts, since the bot reads a stage's offer once and then keeps it.
 */
#include "autoplay/AutoplayApplication.h"

#include <string>

#include "battlefield/TD_GameMain.h"
#include "data/MapXml.h"
#include "data/TD_DataManage.h"
#include "data/TD_MapXml.h"
#include "data/TD_OptionXml.h"
#include "shell/TD_Main.h"

AutoplayApplication::AutoplayApplication(int chapterNumber, int stageNumber, int passCount,
                                         const AutoplaySettings& playSettings)
    : StageApplication(chapterNumber, stageNumber, false), passes(passCount), settings(playSettings)
{
}

bool AutoplayApplication::applicationDidFinishLaunching()
{
    if (!DesktopGame::applicationDidFinishLaunching()) return false;
    if (settings.style == AutoplaySettings::Style::Only) offerOnly(settings.onlyKind);
    if (TD_GameMain* game = getGameMain()) game->setLifeScale(static_cast<float>(settings.lifeFactor));
    // A closed stage needs the direct entry, and a failure there fails the launch; chapter 0, the
    // campaign, skips both checks.
    if (chapter > 0 && !TD_DataManage::isOpenStage(chapter, stage) && !enterStraight()) return false;
    bot = std::make_unique<Autoplay>(chapter, stage, stdout, passes, settings);
    bot->start();
    return true;
}

int AutoplayApplication::finish(int loopStatus)
{
    // With no bot, because the launch failed before one was made, the status is 1.
    const int botStatus = bot ? bot->finish() : 1;
    return loopStatus != 0 ? loopStatus : botStatus;
}

void AutoplayApplication::offerOnly(int kind)
{
    TD_GameMain* game = getGameMain();
    TD_OptionXml* options = game ? game->getOptionXml() : nullptr;
    if (!options || !game->getMapXml()) return;
    for (int c = 1; c <= options->getChapterCount(); ++c) {
        for (int s = 1; s <= options->getStageCount(c); ++s) {
            const std::string key = std::to_string(c) + "_" + std::to_string(s);
            if (MapXml* record = game->getMapXml()->getMapData(key.c_str())) {
                // Overwrites the loaded record, which is where the bot's survey takes its offer
                // from.
                record->turretKinds = {kind};
            }
        }
    }
}
