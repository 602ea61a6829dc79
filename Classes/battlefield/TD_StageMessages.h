#pragma once
// The message overlay as the game layer sees it: a layer over the field that hears the field's
// events and keeps the tutorial, and that shows the countdown and the end-of-stage panels. The
// message layer implements it; the shell makes it and hands it in.
#include "battlefield/TD_FieldListener.h"
#include "battlefield/TD_Tutorial.h"
#include "data/TD_Base.h"

class TD_StageMessages : public TD_Base, public TD_FieldListener, public TD_Tutorial {
public:
    // The new-turret notice when the stage has one, then the countdown; its end starts play.
    virtual void showCount() = 0;
    // A win, lose or game-completed panel is up.
    virtual bool isPanelShown() const = 0;
};
