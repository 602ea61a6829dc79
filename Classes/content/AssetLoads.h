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
    // Borrows the engine's file search, caches and log while it runs and leaves them as they were.
    static Problems check(const std::string& root);
};

}  // namespace content
