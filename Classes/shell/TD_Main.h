#pragma once
// The game context: created once at launch, it builds the managers, the two scenes and the two
// top-level layers, and lives until the application ends. Everything else reaches it through
// the global accessors below.
#include "engine/base/Ref.h"
#include "battlefield/TD_StageExit.h"
#include "frontend/TD_StageEntry.h"

class TD_SceneManage;
class TD_LayerManage;
class TD_ResManage;
class TD_GameMain;
class TD_GameMap;

class TD_Main : public engine::Ref, public TD_StageEntry, public TD_StageExit {
public:
    TD_Main() = default;
    // Application end: unloads the sounds, deletes the managers and reports the furthest open
    // stage to the host.
    ~TD_Main() override;

    // Sound query, resource manager, scenes, layers, and the first-launch event.
    bool init();
    // Runs the front end and starts the music.
    void enterGame();
    // Leaves the front end for the stage, as choosing it on the stage selection does: scene 2,
    // the stage written into the game layer, the music off, layer 2 shown over layer 1. False,
    // with nothing changed, when the stage table does not know the stage.
    bool enterStage(int chapter, int stage) override;
    // Back from the stage (already torn down) to the front end: scene 1, layer 1.
    void leaveStage(bool toStageSelect) override;

    TD_SceneManage* getSceneManage() const { return sceneManage; }
    TD_LayerManage* getLayerManage() const { return layerManage; }
    // Null before init.
    TD_ResManage* getResManage() const { return resManage; }
    bool isSoundOn() const { return soundOn; }
    // The host's sound switch: a change silences what plays, or brings back the screen's music.
    void setSoundOn(bool on);

private:
    TD_SceneManage* sceneManage = nullptr;
    TD_LayerManage* layerManage = nullptr;
    TD_ResManage* resManage = nullptr;
    bool soundOn = true;
};

// The context; null before launch and after application end.
extern TD_Main* tdMain;

TD_Main* getMain();
TD_SceneManage* getSceneManage();
TD_LayerManage* getLayerManage();
TD_ResManage* getResManage();
TD_GameMain* getGameMain();
TD_GameMap* getGameMap();
