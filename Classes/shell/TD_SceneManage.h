#pragma once
// The program's two scenes by id (1 front end, 2 game), and scene changes through the director.
#include "engine/base/RefMap.h"
#include "engine/nodes/Scene.h"

class TD_SceneManage : public engine::Ref {
public:
    static TD_SceneManage* create();
    bool init() { return true; }
    ~TD_SceneManage() override;

    // Scenes 1 and 2.
    void createScene();
    // A new empty scene, pushed on the director's stack and stored under the id.
    void addScene(int id);
    engine::Scene* getScene(int id) const;
    void pushScene(engine::Scene* scene);
    void runScene(engine::Scene* scene);
    void replaceScene(engine::Scene* scene);
    void clearSceneList();

private:
    engine::IntRefMap<engine::Scene> sceneList;
};
