#pragma once
// Picture sizes read from the built resources' headers, for the checks that lay pictures out on
// the screen.
#include <map>
#include <string>

#include "content/ContentTables.h"

namespace content {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// From a PNG's header; {0, 0} when the file is missing or no PNG.
Size pngSize(const std::string& path);
// From a JPEG's frame header; {0, 0} when the file is missing or no baseline or progressive JPEG.
Size jpegSize(const std::string& path);

}  // namespace content
