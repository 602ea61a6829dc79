/*
 * Builds the front-end layer and the game layer, files them under ids 1 and 2, and switches them
 * on and off. showLayer and hideLayer look a layer up by id and pass it to activeLayer, which runs
 * its initData or clearData and keeps the show list in step; the back of that list counts as the
 * top layer. Scenes and resources come through the global accessors, so the context must be
 * reachable and its scenes built before createLayer runs.
 */
#include "shell/TD_LayerManage.h"

#include <algorithm>

#include "battlefield/TD_GameMain.h"
#include "frontend/TD_MainMenu.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_Main.h"
#include "shell/TD_SceneManage.h"

TD_LayerManage* TD_LayerManage::create()
{
    return engine::createAutoreleased<TD_LayerManage>();
}

TD_LayerManage::~TD_LayerManage()
{
    clearLayerList();
}

void TD_LayerManage::createLayer()
{
    TD_MainMenu* mainMenu = TD_MainMenu::create();
    addToMainMenuScene(mainMenu);
    addLayer(mainMenu, 1);
    TD_GameMain* gameMain = TD_GameMain::create(getResManage());
    addToGameMainScene(gameMain);
    addLayer(gameMain, 2);
    // A game layer that could not be created skips the screens too, because addGameScreens uses
    // the pointer unchecked.
    if (gameMain) {
        gameMain->setStageExit(getMain());
        addGameScreens(gameMain, mainMenu);
    }
    if (mainMenu) {
        mainMenu->setGame(gameMain);
        mainMenu->setStageEntry(getMain());
    }
}

void TD_LayerManage::addGameScreens(TD_GameMain* gameMain, TD_MainMenu* mainMenu)
{
    TD_GameMenu* hud = TD_GameMenu::create();
    if (hud) {
        hud->setGame(gameMain);
        // The in-game option page shows the volumes the front end keeps.
        hud->setFrontEnd(mainMenu);
        hud->setName("gameMenu");
    }
    TD_GameMsg* messages = TD_GameMsg::create();
    if (messages) {
        messages->setGame(gameMain);
        messages->setName("gameMsg");
    }
    // Each object fills two of the four slots, and one that could not be created is passed as null
    // in both.
    gameMain->setScreens(hud, hud, messages, messages);
}

void TD_LayerManage::addToMainMenuScene(TD_Base* layer)
{
    TD_SceneManage* scenes = getSceneManage();
    engine::Scene* scene = scenes ? scenes->getScene(1) : nullptr;
    if (scene && layer) scene->addChild(layer);
}

void TD_LayerManage::addToGameMainScene(TD_Base* layer)
{
    TD_SceneManage* scenes = getSceneManage();
    engine::Scene* scene = scenes ? scenes->getScene(2) : nullptr;
    if (scene && layer) scene->addChild(layer);
}

void TD_LayerManage::addLayer(TD_Base* layer, int id)
{
    if (!layer) return;
    layer->setVisible(false);
    layerList.insert(id, layer);
}

TD_Base* TD_LayerManage::getLayer(int id) const
{
    return layerList.find(id);
}

void TD_LayerManage::activeLayer(TD_Base* layer, bool on)
{
    if (!layer) return;
    if (on) {
        layer->initData();
        layer->setVisible(true);
        layer->setUserInteractive(true);
        addLayerToShowList(layer);
    } else {
        layer->clearData();
        layer->setVisible(false);
        layer->setUserInteractive(false);
        removeLayerFromShowList(layer);
    }
}

void TD_LayerManage::showLayer(int id, bool deactivateTop)
{
    // The old top is dealt with before the new layer is appended, since afterwards back() would
    // return the new one. With the front end on top, showLayer(2, false) leaves it listed and
    // visible without input and puts the game layer behind it in the list.
    TD_Base* layer = getLayer(id);
    if (!showList.empty()) {
        TD_Base* top = showList.back();
        if (deactivateTop) {
            activeLayer(top, false);
        } else {
            top->setUserInteractive(false);
        }
    }
    if (layer) activeLayer(layer, true);
}

void TD_LayerManage::hideLayer(int id)
{
    if (TD_Base* layer = getLayer(id)) activeLayer(layer, false);
    if (!showList.empty()) activeLayer(showList.back(), true);
}

void TD_LayerManage::addLayerToShowList(TD_Base* layer)
{
    showList.push_back(layer);
}

void TD_LayerManage::removeLayerFromShowList(TD_Base* layer)
{
    auto it = std::find(showList.begin(), showList.end(), layer);
    if (it != showList.end()) showList.erase(it);
}

void TD_LayerManage::clearLayerList()
{
    // The show list holds plain pointers, so it is emptied before the id map lets its layers go.
    showList.clear();
    layerList.clear();
}
