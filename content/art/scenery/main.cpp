// Writes the large illustrations: the front end's background, the chapter pictures and the
// help pages.
#include "common/DrawingCaches.h"
#include "common/Output.h"
#include "scenery/Scenery.h"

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
        addBackground(set);
        addChapterPictures(set);
        addHelpPages(set);
        set.write(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scenery: %s\n", e.what());
        return 1;
    }
    releaseDrawingCaches();
    return 0;
}
