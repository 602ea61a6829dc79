#pragma once
// Picture sizes of the built resources, for the checks that lay pictures out on the screen.
#include <string>

#include "content/ContentTables.h"

namespace content {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// The size of the picture as the game's texture loader decodes it; {0, 0} when the file is
// missing or the loader refuses it.
Size pictureSize(const std::string& path);

}  // namespace content
