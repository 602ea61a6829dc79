// Writes the pictures of a running stage into "ui/".
#include "common/GeneratorMain.h"
#include "uigame/GamePictures.h"

using namespace art;

int main(int argc, char** argv)
{
    return runGenerator(argc, argv, "game pictures", [](const Output& out) {
        PictureSet set;
        addHudPictures(set);
        addPanelPictures(set);
        addBattlefieldPictures(set);
        addTutorialPictures(set);
        set.write(out);
    });
}
