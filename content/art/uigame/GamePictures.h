#pragma once
// The pictures of a running stage, grouped by where they appear.
#include "common/PictureSet.h"

namespace art {

void addHudPictures(PictureSet& set);          // top bar, its buttons and counters, small boards
void addPanelPictures(PictureSet& set);        // in-game menu, confirmations, win and lose, notices
void addBattlefieldPictures(PictureSet& set);  // carrot, markers, tool menu, projectiles, beams
void addTutorialPictures(PictureSet& set);     // countdown, tutorial captions, marker and hand

}  // namespace art
