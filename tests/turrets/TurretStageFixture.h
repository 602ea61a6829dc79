#pragma once
// The game launched for real on the small menu stage of fixtures/turrets/menu (laid over the
// generated resources) with the tutorial done, taken through the stage's countdown.
//
// The stage (1-2): a road on row 4 from column 0 to the goal at column 9; every other cell is a
// build tile; one obstacle on row 6, column 11; kinds 101, 103, 105, 109 on offer; six weak
// Sprouts in one wave.
#include <memory>

#include "engine/base/Geometry.h"
#include "support/GameFixture.h"
#include "support/OverlaidResources.h"

class TD_BuildMenu;
class TD_GameMain;
class TD_GameMap;
class TD_Turret;

namespace glacis::test {

class TurretStageFixture : public GameFixture {
protected:
    static constexpr int kChapter = 1;
    static constexpr int kStage = 2;

    void SetUp() override;
    // Launches and enters the stage; false when play did not start after the countdown.
    bool enterStage();
    // Frames until `done` holds (checked after each frame), at most `limit`; whether it held.
    template <class Done>
    bool advanceUntil(Done done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            advance();
            if (done()) return true;
        }
        return false;
    }

    static TD_GameMain* game();
    static TD_GameMap* map();
    static TD_BuildMenu* buildMenu();
    // The centre of a cell on screen.
    static engine::Vec2 cellOnScreen(int row, int col);
    // Sets the HUD's gold.
    static void setGold(int gold);
    // A level-1 turret of the kind built on the cell without paying, or null.
    static TD_Turret* buildFree(int kind, int row, int col);

private:
    std::unique_ptr<OverlaidResources> overlay;
};

}  // namespace glacis::test
