/*
 * Builds a merged folder in two passes per level: the first links generated entries that the
 * fixture does not name, the second copies in the fixture's own. Only folders present on both
 * sides recurse.
 */
#include "support/OverlaidResources.h"

namespace fs = std::filesystem;

namespace glacis::test {

namespace {
void mirror(const fs::path& from, const fs::path& to, const fs::path& overlay)
{
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path name = entry.path().filename();
        // A shared folder has to be a real one: behind a link, the copies below would land in the
        // generated resources.
        if (entry.is_directory() && fs::is_directory(overlay / name)) {
            mirror(entry.path(), to / name, overlay / name);
        } else if (!fs::exists(overlay / name)) {
            fs::create_symlink(entry.path(), to / name);
        }
    }
    if (!fs::is_directory(overlay)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(overlay)) {
        const fs::path target = to / entry.path().filename();
        // The name is free here, since the first pass skipped it; copy_file would throw on an
        // existing target.
        if (entry.is_regular_file()) fs::copy_file(entry.path(), target);
        // A folder the generated resources lack (a new language) comes whole.
        else if (entry.is_directory() && !fs::exists(target)) fs::copy(entry.path(), target, fs::copy_options::recursive);
    }
}
}  // namespace

OverlaidResources::OverlaidResources(const fs::path& generated, const fs::path& overlay)
{
    mirror(generated, folder.path(), overlay);
}

}  // namespace glacis::test
