// Writes the front end's pictures into "ui/".
#include "common/DrawingCaches.h"
#include "common/Output.h"
#include "uifront/FrontPictures.h"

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
        addTitlePictures(set);
        addOptionPictures(set);
        addSelectionPictures(set);
        addHelpPictures(set);
        set.write(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "front-end pictures: %s\n", e.what());
        return 1;
    }
    releaseDrawingCaches();
    return 0;
}
