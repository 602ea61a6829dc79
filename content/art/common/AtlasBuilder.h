#pragma once
// Collects named pictures and writes them as one sheet with its property list: a shelf packer
// (tallest first, rows left to right) with 2 pixels between pictures, untrimmed, unrotated.
#include "common/Canvas.h"
#include "common/Output.h"

#include <string>
#include <vector>

namespace art {

class AtlasBuilder {
public:
    struct Placement {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;
    };

    static constexpr int kPadding = 2;

    // Throws std::logic_error for a name given twice.
    void add(const std::string& frameName, Canvas picture);
    bool contains(const std::string& frameName) const;
    const Canvas& picture(const std::string& frameName) const;

    // Packs and writes "<base>.png" and "<base>.plist" (base relative to the output root, e.g.
    // "ani/pt"); the plist names the sheet by its file name alone. Returns the placements.
    std::vector<Placement> write(const Output& out, const std::string& base) const;

    // The packing alone, for a sheet at most `maxWidth` wide; verifies that no two pictures
    // overlap and that all lie inside the sheet (std::logic_error otherwise).
    static std::vector<Placement> pack(const std::vector<Placement>& sizes, int maxWidth, int& sheetWidth,
                                       int& sheetHeight);

private:
    struct Entry {
        std::string name;
        Canvas picture;
    };
    std::vector<Entry> m_entries;
};

}  // namespace art
