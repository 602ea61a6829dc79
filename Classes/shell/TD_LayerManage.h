#pragma once
// The two top-level layers by id (1 front end, 2 game) and the show list: the layers that are
// active now, the last one on top. The show list holds no references.
#include <vector>

#include "data/TD_Base.h"
#include "engine/base/RefMap.h"

class TD_GameMain;
class TD_MainMenu;

class TD_LayerManage : public engine::Ref {
public:
    static TD_LayerManage* create();
    bool init() { return true; }
    ~TD_LayerManage() override;

    // Creates the front-end layer (1, in scene 1) and the game layer (2, in scene 2), and wires the
    // game layer's screens.
    void createLayer();
    // Stores the layer under the id, invisible.
    void addLayer(TD_Base* layer, int id);
    TD_Base* getLayer(int id) const;
    // On: initData, visible, interactive, appended to the show list. Off: the reverse.
    void activeLayer(TD_Base* layer, bool on);
    // Deactivates the top (or only makes it non-interactive) and activates the layer.
    void showLayer(int id, bool deactivateTop);
    // Deactivates the layer and activates the top of the show list again.
    void hideLayer(int id);
    void addLayerToShowList(TD_Base* layer);
    void removeLayerFromShowList(TD_Base* layer);
    void clearLayerList();
    const std::vector<TD_Base*>& getShowList() const { return showList; }

private:
    void addToMainMenuScene(TD_Base* layer);
    void addToGameMainScene(TD_Base* layer);
    // The HUD and the message layer over the field, handed to the game layer they serve.
    void addGameScreens(TD_GameMain* gameMain, TD_MainMenu* mainMenu);

    engine::IntRefMap<TD_Base> layerList;
    std::vector<TD_Base*> showList;
};
