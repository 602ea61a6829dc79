#pragma once
// The pictures of the front end, grouped by page.
#include "common/PictureSet.h"

namespace art {

void addTitlePictures(PictureSet& set);      // logo, title buttons, about and exit boards
void addOptionPictures(PictureSet& set);     // option page, sliders
void addSelectionPictures(PictureSet& set);  // tool bar, boards, arrows, stage frames, ratings
void addHelpPictures(PictureSet& set);       // help title bar, tabs, cards, lock

}  // namespace art
