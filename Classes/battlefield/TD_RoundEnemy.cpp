#include "battlefield/TD_RoundEnemy.h"

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "data/MapXml.h"
#include "data/RoundData.h"
#include "data/TD_EnemyXml.h"
#include "data/TD_ResManage.h"
#include "data/TD_SoundManage.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "turrets/TD_BuildMenu.h"

namespace {

constexpr const char* kSpawnSound = "iphonehd/sound/add_enemy.ogg";

// The stage record keeps its tiles as (column, row).
int spawnRow(const MapXml& record)
{
    return static_cast<int>(record.spawn.y);
}

int spawnCol(const MapXml& record)
{
    return static_cast<int>(record.spawn.x);
}

}  // namespace

TD_RoundEnemy* TD_RoundEnemy::create()
{
    return engine::createAutoreleased<TD_RoundEnemy>();
}

bool TD_RoundEnemy::init()
{
    if (!engine::Layer::init()) return false;
    game = nullptr;
    running = false;
    setTouchMode(engine::Menu::kDefaultTouchPriority - 1, true);
    setTouchEnabled(true);
    return true;
}

bool TD_RoundEnemy::touchBegan(engine::Touch* touch)
{
    if (!isInPlay()) return false;
    // The building panel's icons stay the panel's wherever the tip stands.
    if (game->getBuildMenu() && game->getBuildMenu()->isBuildingPanelShown()) return false;
    if (!game->isOnEnemyTip(game->convertToNodeSpace(touch->getLocation()))) return false;
    // The tip's tap is its own whether or not a wave comes of it (before its wave has sent all
    // its rabbits, or a second tap while it shrinks away): the tile under it never hears it.
    game->callNextWave();
    return true;
}

void TD_RoundEnemy::startUpdate()
{
    if (running || !game) return;
    schedule(&TD_RoundEnemy::gameRound, game->getRoundInterval());
    schedule(&TD_RoundEnemy::gameEnemy, game->getEnemyInterval());
    if (const MapXml* record = game->getCurrentMapData()) showTipAtSpawn(*record);
    running = true;
}

void TD_RoundEnemy::stopUpdate()
{
    if (!running) return;
    unschedule(&TD_RoundEnemy::gameRound);
    unschedule(&TD_RoundEnemy::gameEnemy);
    unschedule(&TD_RoundEnemy::showEnemyTip);
    // A pause belongs to the run it froze: the next run's timers must not start frozen.
    resumeEvent();
    tipScheduled = false;
    running = false;
}

void TD_RoundEnemy::showTipAtSpawn(const MapXml& record)
{
    game->showEnemyTip(spawnRow(record), spawnCol(record));
}

void TD_RoundEnemy::pauseEvent()
{
    pauseSchedulerAndActions();
}

void TD_RoundEnemy::resumeEvent()
{
    resumeSchedulerAndActions();
}

void TD_RoundEnemy::gameRound(float dt)
{
    (void)dt;
    const MapXml* record = game ? game->getCurrentMapData() : nullptr;
    if (!record) return;
    if (game->getCurrentRound() >= record->roundsPlayed - 1) return;
    beginNextRound(*record);
}

void TD_RoundEnemy::beginNextRound(const MapXml& record)
{
    const int round = game->getCurrentRound();
    // Entries of the wave left behind never come: they must not keep the stage from being won.
    if (round >= 0 && round < static_cast<int>(record.rounds.size())) {
        const int unspawned = static_cast<int>(record.rounds[static_cast<std::size_t>(round)]->enemies.size()) -
                              game->getNextEnemy();
        if (unspawned > 0) game->setEnemiesLeft(game->getEnemiesLeft() - unspawned);
    }
    game->setNextEnemy(0);
    game->setCurrentRound(round + 1);
    game->getEvents().waveStarted(round + 1);
}

bool TD_RoundEnemy::isInPlay() const
{
    if (!game || !game->getCurrentMapData() || !running || !game->isStarted() || game->isPaused()) return false;
    return game->getPlayState() == TD_GameMain::kPlaying;
}

bool TD_RoundEnemy::canCallNextWave() const
{
    if (!isInPlay()) return false;
    const MapXml* record = game->getCurrentMapData();
    const int round = game->getCurrentRound();
    if (round < 0 || round >= record->roundsPlayed - 1 || round >= static_cast<int>(record->rounds.size())) return false;
    const int count = static_cast<int>(record->rounds[static_cast<std::size_t>(round)]->enemies.size());
    return game->getNextEnemy() >= count;
}

int TD_RoundEnemy::callNextWave()
{
    if (!canCallNextWave()) return -1;
    const float left =
        engine::Director::instance().getScheduler().getTimeToFire(this, engine::timerCallback(&TD_RoundEnemy::gameRound));
    const int gold = left > 0 ? kGoldPerSecondSaved * static_cast<int>(left) : 0;
    beginNextRound(*game->getCurrentMapData());
    // The called wave gets its whole interval, as one that came on time, and its own tip timing.
    unschedule(&TD_RoundEnemy::gameRound);
    schedule(&TD_RoundEnemy::gameRound, game->getRoundInterval());
    unschedule(&TD_RoundEnemy::showEnemyTip);
    tipScheduled = false;
    return gold;
}

void TD_RoundEnemy::gameEnemy(float dt)
{
    (void)dt;
    const MapXml* record = game ? game->getCurrentMapData() : nullptr;
    if (!record) return;
    const int round = game->getCurrentRound();
    if (round < 0 || round >= static_cast<int>(record->rounds.size())) return;
    const RoundData* wave = record->rounds[static_cast<std::size_t>(round)].get();
    const int next = game->getNextEnemy();
    const int count = static_cast<int>(wave->enemies.size());
    if (next < 0 || next >= count) return;

    const int kind = wave->enemies[static_cast<std::size_t>(next)];
    EnemyData* data = game->getEnemyXml() ? game->getEnemyXml()->getEnemyData(kind) : nullptr;
    TD_ResManage* resources = game->getResources();
    auto* enemy = dynamic_cast<TD_Enemy*>(data && resources ? resources->createEnemy(kind) : nullptr);
    if (enemy) {
        enemy->setField(game);
        enemy->updatePath(game->getStagePath());
        enemy->setTilePos(spawnRow(*record), spawnCol(*record));
        enemy->setEnemyData(data, wave->lifeFactor * game->getLifeScale(), 0);
        // The list retains it; the creator's reference is the autorelease pool's.
        game->addEnemy(enemy);
    } else {
        // An entry that never comes must not keep the stage from being won.
        game->setEnemiesLeft(game->getEnemiesLeft() - 1);
    }
    game->setNextEnemy(next + 1);
    TD_SoundManage::playSound(kSpawnSound, false);
    game->stopEnemyTip();

    if (!tipScheduled) {
        const float interval = game->getEnemyInterval();
        const float spawning = static_cast<float>(count) * interval;
        schedule(&TD_RoundEnemy::showEnemyTip, spawning + (game->getRoundInterval() - spawning) * 0.5f);
        tipScheduled = true;
    }
}

void TD_RoundEnemy::showEnemyTip(float dt)
{
    (void)dt;
    const MapXml* record = game ? game->getCurrentMapData() : nullptr;
    if (!record) return;
    // No wave follows the last one; the timer stays and keeps firing without effect.
    if (game->getCurrentRound() >= record->roundsPlayed - 1) return;
    showTipAtSpawn(*record);
    tipScheduled = false;
    unschedule(&TD_RoundEnemy::showEnemyTip);
}
