/*
 * Owns the resource, scene and layer managers and moves the player between the front end and a
 * stage. init builds the managers in the order they depend on each other, enterGame starts the
 * front end, and enterStage and leaveStage swap scene and layer together. The free functions at
 * the end reach everything through tdMain and give null while there is no context.
 */
#include "shell/TD_Main.h"

#include <cstdio>

#include "battlefield/TD_Enemy.h"
#include "battlefield/TD_GameMain.h"
#include "data/GameClickAgent.h"
#include "data/TD_DataManage.h"
#include "frontend/TD_MainMenu.h"
#include "data/TD_HostBridge.h"
#include "data/TD_OptionXml.h"
#include "data/TD_ResManage.h"
#include "data/TD_SoundManage.h"
#include "shell/TD_LayerManage.h"
#include "shell/TD_SceneManage.h"
#include "turrets/TD_TurretKinds.h"

TD_Main* tdMain = nullptr;

namespace {
// Gives up the reference that came with new and nulls the field, so the getters return null
// afterwards. A null field is accepted, which covers a context whose init never ran.
template <class T>
void releaseOwned(T*& pointer)
{
    if (pointer) pointer->release();
    pointer = nullptr;
}

// The furthest open stage: chapters 1 to 4, stages 1 to 19, the last open pair met. Only stages
// the chapter table has count, so a tampered store cannot report a stage that does not exist;
// without a chapter table every stored stage counts.
std::string furthestOpenStage()
{
    TD_OptionXml chapters;
    chapters.loadChapterFile();
    if (chapters.getChapterCount() > 0) TD_DataManage::setChapters(&chapters);
    int lastChapter = 1;
    int lastStage = 1;
    for (int chapter = 1; chapter <= 4; ++chapter) {
        for (int stage = 1; stage <= 19; ++stage) {
            if (TD_DataManage::isOpenStage(chapter, stage)) {
                lastChapter = chapter;
                lastStage = stage;
            }
        }
    }
    // The chapter table is a local object, so the pointer to it must be withdrawn before this
    // function returns.
    TD_DataManage::setChapters(nullptr);
    char key[32];
    std::snprintf(key, sizeof key, "%d_%d", lastChapter, lastStage);
    return key;
}
}  // namespace

// tdMain must already point to this object: createLayer fetches the scenes and the resource
// manager through the global accessors. For the same reason resources and scenes are built before
// the layers.
bool TD_Main::init()
{
    isOpenMusic();
    resManage = new TD_ResManage;
    resManage->init();
    TD_TurretKinds::registerAll(*resManage);
    resManage->registerEnemyClass(&TD_ResManage::makeFigure<TD_Enemy>);
    sceneManage = new TD_SceneManage;
    sceneManage->createScene();
    layerManage = new TD_LayerManage;
    layerManage->createLayer();
    if (!TD_DataManage::isFindKey("loadGame")) {
        GameClickAgent::onEvent("loadGame");
        TD_DataManage::saveLoadGame();
    }
    return true;
}

void TD_Main::enterGame()
{
    sceneManage->runScene(sceneManage->getScene(1));
    layerManage->showLayer(1, false);
    TD_SoundManage::loadAllSound(true);
    TD_SoundManage::setSoundVolume(0.5f);
    TD_SoundManage::setMusicVolume(0.5f);
    TD_SoundManage::playMusic("iphonehd/sound/bg.ogg", true);
}

bool TD_Main::enterStage(int chapter, int stage)
{
    TD_GameMain* gameMain = static_cast<TD_GameMain*>(layerManage->getLayer(2));
    if (!gameMain || !gameMain->hasStage(chapter, stage)) return false;
    // showLayer(2, false) only takes the input from the front end, so its data is cleared by hand
    // here.
    if (TD_Base* frontEnd = layerManage->getLayer(1)) frontEnd->clearData();
    sceneManage->replaceScene(sceneManage->getScene(2));
    // The stage has to be set before showLayer, which runs the game layer's initData.
    gameMain->setStage(chapter, stage);
    TD_SoundManage::stopMusic();
    layerManage->showLayer(2, false);
    return true;
}

void TD_Main::setSoundOn(bool on)
{
    if (on == soundOn) return;
    soundOn = on;
    // Only the context in use drives the player.
    if (tdMain == this) TD_SoundManage::setSoundSwitch(on);
}

void TD_Main::leaveStage(bool toStageSelect)
{
    if (sceneManage) sceneManage->replaceScene(sceneManage->getScene(1));
    if (!layerManage) return;
    // The choice of page is handed over before showLayer runs the front end's initData.
    if (auto* frontEnd = dynamic_cast<TD_MainMenu*>(layerManage->getLayer(1))) {
        frontEnd->setOpenOnStageSelect(toStageSelect);
    }
    layerManage->showLayer(1, false);
}

TD_Main::~TD_Main()
{
    TD_SoundManage::loadAllSound(false);
    // Layers go before the scenes that hold them, and both before the resources they draw with.
    releaseOwned(layerManage);
    releaseOwned(sceneManage);
    releaseOwned(resManage);
    std::string level = furthestOpenStage();
    GameClickAgent::onEvent("level", level.c_str());
    // Cleared last, so the accessors still work while the layers and scenes are torn down. A
    // context that is not the current one leaves the global and the sound switch alone.
    if (tdMain == this) {
        tdMain = nullptr;
        // The next context starts from the switch's default, as this one did.
        TD_SoundManage::resetSoundSwitch();
    }
}

TD_Main* getMain()
{
    return tdMain;
}

TD_SceneManage* getSceneManage()
{
    return tdMain ? tdMain->getSceneManage() : nullptr;
}

TD_LayerManage* getLayerManage()
{
    return tdMain ? tdMain->getLayerManage() : nullptr;
}

TD_ResManage* getResManage()
{
    return tdMain ? tdMain->getResManage() : nullptr;
}

// The cast relies on createLayer filing the game layer under id 2.
TD_GameMain* getGameMain()
{
    TD_LayerManage* layers = getLayerManage();
    return layers ? static_cast<TD_GameMain*>(layers->getLayer(2)) : nullptr;
}

TD_GameMap* getGameMap()
{
    TD_GameMain* gameMain = getGameMain();
    return gameMain ? gameMain->getGameMap() : nullptr;
}
