// Writes the front end's pictures into "ui/".
#include "common/GeneratorMain.h"
#include "uifront/FrontPictures.h"

using namespace art;

int main(int argc, char** argv)
{
    // The set lives only for this callback, and write comes last so that it covers what all four
    // groups added.
    return runGenerator(argc, argv, "front-end pictures", [](const Output& out) {
        PictureSet set;
        addTitlePictures(set);
        addOptionPictures(set);
        addSelectionPictures(set);
        addHelpPictures(set);
        set.write(out);
    });
}
