// Writes the pictures of a running stage into "ui/".
#include "common/DrawingCaches.h"
#include "common/Output.h"
#include "uigame/GamePictures.h"

#include <cstdio>
#include <exception>

using namespace art;

int main(int argc, char** argv)
{
    Output out("");
    if (!Output::fromArguments(argc, argv, out))
        return 2;
    try {
        PictureSet set;
        addHudPictures(set);
        addPanelPictures(set);
        addBattlefieldPictures(set);
        addTutorialPictures(set);
        set.write(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game pictures: %s\n", e.what());
        return 1;
    }
    releaseDrawingCaches();
    return 0;
}
