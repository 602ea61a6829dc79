/*
 * Creates empty engine scenes, stores them by id and hands scene changes to the director; a null
 * scene passed to a change is ignored.
 */
#include "shell/TD_SceneManage.h"

#include "engine/core/Director.h"

TD_SceneManage* TD_SceneManage::create()
{
    return engine::createAutoreleased<TD_SceneManage>();
}

TD_SceneManage::~TD_SceneManage()
{
    clearSceneList();
}

void TD_SceneManage::createScene()
{
    addScene(1);
    addScene(2);
}

void TD_SceneManage::addScene(int id)
{
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return;
    // Pushed in id order by createScene, scene 2 ends up above scene 1 on the director's stack.
    pushScene(scene);
    sceneList.insert(id, scene);
}

engine::Scene* TD_SceneManage::getScene(int id) const
{
    return sceneList.find(id);
}

void TD_SceneManage::pushScene(engine::Scene* scene)
{
    if (scene) engine::Director::instance().pushScene(scene);
}

void TD_SceneManage::runScene(engine::Scene* scene)
{
    if (scene) engine::Director::instance().runWithScene(scene);
}

void TD_SceneManage::replaceScene(engine::Scene* scene)
{
    if (scene) engine::Director::instance().replaceScene(scene);
}

void TD_SceneManage::clearSceneList()
{
    sceneList.clear();
}
