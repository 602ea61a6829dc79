#pragma once
// The help overlay of the front end: three tabs over draggable strips of cards (enemies with
// their figures and texts, turrets at their three levels with their help texts, six pictures).
// The overlay is a child of the front-end layer, which owns these pages and lives for the whole
// run; the title menu sleeps while it is open.
#include "engine/base/Ref.h"
#include "engine/nodes/Layer.h"

class TD_GameMain;
class TD_HelpInfoLayer;
class TD_HelpTab;
class TD_MainMenu;

class TD_HelpPages : public engine::Ref {
public:
    static TD_HelpPages* create(TD_MainMenu* frontEnd);
    explicit TD_HelpPages(TD_MainMenu* layer) : frontEnd(layer) {}
    bool init() { return frontEnd != nullptr; }

    // The game layer holds the figures the cards show.
    void setGame(TD_GameMain* layer) { game = layer; }
    // Lets the strips' figures go and forgets the overlay; the front end removes the nodes.
    void clearData();

    void helpGameEvent(engine::Ref* sender);
    // Tab handler: the tabs behave as radio buttons over the shown page.
    void showInfoEvent(engine::Ref* sender);
    void showEnemyInfo();
    void showTurretInfo();
    void showTeshuInfo();
    void clearEnemyInfo();
    void clearTurretInfo();
    void clearTeshuInfo();
    void helpCloseEvent(engine::Ref* sender);
    // 0 none, 1 enemies, 2 turrets, 3 special.
    int getHelpPage() const { return helpPage; }

private:
    // A new strip at the strip position, for `helpLayer`.
    TD_HelpInfoLayer* createStrip();
    // The strip filled: its width, added to the overlay, faded in.
    void showStrip(TD_HelpInfoLayer* strip, int screens);
    void clearStrip(TD_HelpInfoLayer*& strip);
    // Builds and forgets one page by number.
    void buildHelpPage(int page);
    void clearHelpPage(int page);

    // The owner, which holds the overlay and the title menu; it outlives this.
    TD_MainMenu* frontEnd;
    TD_GameMain* game = nullptr;

    engine::Layer* helpLayer = nullptr;
    TD_HelpInfoLayer* enemyStrip = nullptr;
    TD_HelpInfoLayer* turretStrip = nullptr;
    TD_HelpInfoLayer* specialStrip = nullptr;
    TD_HelpTab* enemyTab = nullptr;
    TD_HelpTab* turretTab = nullptr;
    TD_HelpTab* specialTab = nullptr;
    int helpPage = 0;
};
