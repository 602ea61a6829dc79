#pragma once
// Picture sizes read from the built resources' headers and atlas descriptions, for the checks
// that lay pictures out on the screen.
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
// The "sourceSize" of every frame of a property-list atlas, by frame name; empty, with a problem
// for an unreadable file, when unusable.
std::map<std::string, Size> atlasFrameSizes(const std::string& path, Problems& problems);

}  // namespace content
