// Writes the large illustrations: the front end's background, the chapter pictures and the
// help pages.
#include "common/GeneratorMain.h"
#include "scenery/Scenery.h"

using namespace art;

int main(int argc, char** argv)
{
    return runGenerator(argc, argv, "scenery", [](const Output& out) {
        PictureSet set;
        addBackground(set);
        addChapterPictures(set);
        addHelpPages(set);
        set.write(out);
    });
}
