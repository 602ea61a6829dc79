#pragma once
// What the front end asks of the shell when the player chooses a stage: the shell leaves the
// front end for the stage, or refuses it and changes nothing.
class TD_StageEntry {
public:
    virtual ~TD_StageEntry() = default;
    virtual bool enterStage(int chapter, int stage) = 0;
};
