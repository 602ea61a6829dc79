#pragma once
// The front-end layer (top-level layer 1): title page, options, stage selection and help. Its
// pages arrive with the front end; the layer already takes part in the launch and stage flows.
#include "shell/TD_Base.h"

class TD_MainMenu : public TD_Base {
public:
    static TD_MainMenu* create();
    bool init() override;
};
