#pragma once
// The binary files of a resource folder loaded the way the game loads them, through its own
// loaders: figures, sprite atlases (the bitmap fonts among them), pictures, particle effects and
// sounds. A file that a loader refuses, or complains about while loading, is a problem at that
// file with the loader's first complaint.
#include <string>

#include "content/ContentTables.h"

namespace content {

class AssetLoads {
public:
    // Borrows the engine's file search and log while it runs and puts them back; the picture,
    // atlas, particle and figure caches are left empty, so no game may run in the process
    // meanwhile.
    static Problems check(const std::string& root);
};

}  // namespace content
