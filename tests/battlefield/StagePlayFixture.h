#pragma once
// The game fixture taken straight into a stage, as the launcher's --stage does. The resources
// are the generated ones, or the generated ones with the small stages of a folder of
// fixtures/battlefield laid over them.
#include <functional>
#include <memory>
#include <vector>

#include "support/GameFixture.h"
#include "support/OverlaidResources.h"

class TD_Enemy;
class TD_GameMain;

namespace glacis::test {

class StagePlayFixture : public GameFixture {
protected:
    // The generated resources with the fixture stages (fixtures/battlefield/<folder>) over
    // them; call before launch.
    void useFixtureStages(const char* folder = "stages");
    // Into the stage and through its countdown; false when the stage was not entered or play
    // did not start.
    bool enterStage(int chapter, int stage);
    // Frames until `done` holds (checked after each frame), at most `limit`; whether it held.
    bool advanceUntil(const std::function<bool()>& done, int limit);

    static TD_GameMain* game();
    // The wave enemies now on the field, in list order.
    static std::vector<TD_Enemy*> waveEnemies();

private:
    std::unique_ptr<OverlaidResources> overlay;
};

}  // namespace glacis::test
