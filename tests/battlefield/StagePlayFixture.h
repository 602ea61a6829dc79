#pragma once
// The game fixture taken straight into a stage, as the launcher's --stage does. The resources
// are the generated ones, or the generated ones with the small stages of
// fixtures/battlefield/stages laid over them.
#include <functional>
#include <vector>

#include "support/GameFixture.h"
#include "support/TempFolder.h"

class TD_Enemy;
class TD_GameMain;

namespace glacis::test {

class StagePlayFixture : public GameFixture {
protected:
    // The generated resources with the fixture stages over them; call before launch.
    void useFixtureStages();
    // Into the stage and through its countdown; false when the stage was not entered or play
    // did not start.
    bool enterStage(int chapter, int stage);
    // Frames until `done` holds (checked after each frame), at most `limit`; whether it held.
    bool advanceUntil(const std::function<bool()>& done, int limit);

    static TD_GameMain* game();
    // The wave enemies now on the field, in list order.
    static std::vector<TD_Enemy*> waveEnemies();

private:
    TempFolder overlay;
};

}  // namespace glacis::test
