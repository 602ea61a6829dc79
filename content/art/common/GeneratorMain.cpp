/*
 * Wraps a generating function as a program: parse the folder, generate, release the caches.
 */
#include "common/GeneratorMain.h"

#include <cstdio>
#include <exception>

#include "common/DrawingCaches.h"

namespace art {

int runGenerator(int argc, char** argv, const char* name, const std::function<void(const Output&)>& generate)
{
    Output out("");
    // Without a folder argument generate never runs, so nothing is written.
    if (!Output::fromArguments(argc, argv, out)) return 2;
    try {
        generate(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
    releaseDrawingCaches();
    return 0;
}

}  // namespace art
