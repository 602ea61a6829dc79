/*
 * Mirrors one folder tree into a temporary one, letting a second tree win where both have a file
 * of the same name. The `TempFolder` member removes the mirror, so `root()` is usable only while
 * the object lives.
 */
#pragma once
// A resource root whose files are links into `generated`, except those of `overlay`, which
// stand in for the generated ones of the same name.
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace glacis::test {

class OverlaidResources {
public:
    OverlaidResources(const std::filesystem::path& generated, const std::filesystem::path& overlay)
    {
        mirror(generated, folder.path(), overlay);
    }
    std::string root() const { return folder.path().string(); }

private:
    static void mirror(const std::filesystem::path& from, const std::filesystem::path& to,
                       const std::filesystem::path& overlay)
    {
        namespace fs = std::filesystem;
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            const fs::path name = entry.path().filename();
            // A folder is walked only when both trees have it; one missing from the overlay
            // becomes a single link.
            if (fs::is_directory(overlay / name) && entry.is_directory()) {
                mirror(entry.path(), to / name, overlay / name);
            } else if (!fs::exists(overlay / name)) {
                // A link keeps its target as given, so a relative `generated` would be looked up
                // from the link's own folder.
                fs::create_symlink(entry.path(), to / name);
            }
        }
        if (!fs::is_directory(overlay)) return;
        for (const fs::directory_entry& entry : fs::directory_iterator(overlay)) {
            // `copy_file` throws if the target exists; the loop above has left these names free.
            if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename());
        }
    }

    TempFolder folder;
};

}  // namespace glacis::test
