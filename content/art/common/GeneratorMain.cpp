/*
 * Loads a language if asked, runs the generator's callback and turns an exception into a message
 * and exit status 1.
 */
#include "common/GeneratorMain.h"

#include <cstdio>
#include <exception>
#include <string>

#include "common/DrawingCaches.h"
#include "common/Translation.h"

namespace art {

int runGenerator(int argc, char** argv, const char* name, const std::function<void(const Output&)>& generate)
{
    Output out("");
    if (!Output::fromArguments(argc, argv, out)) return 2;
    try {
        // "--language TEXTS": the pictures with texts, drawn in that language.
        if (argc == 4 && std::string(argv[2]) == "--language") Translation::instance().load(argv[3]);
        // The language must be loaded by now, because texts are looked up at the moment they are
        // drawn.
        generate(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
    releaseDrawingCaches();
    return 0;
}

}  // namespace art
