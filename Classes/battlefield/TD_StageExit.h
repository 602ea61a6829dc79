#pragma once
// What the game layer asks of the shell when the player leaves a stage: the front end comes back,
// on its stage selection when asked, else on its main page.
class TD_StageExit {
public:
    virtual ~TD_StageExit() = default;
    virtual void leaveStage(bool toStageSelect) = 0;
};
