/*
 * Turns the list of plants into an overlay folder and has OverlaidResources merge it with the
 * generated resources. Changed and new texts go into the overlay before the merge. Files to remove
 * are taken out after it, because their links do not exist until then.
 */
#include "support/PlantedResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace glacis::test {

PlantedResources::PlantedResources(const std::string& generated, const std::vector<Plant>& plants)
{
    for (const Plant& p : plants) {
        if (p.kind == Plant::kRemove) {
            // A folder of the overlay is merged entry by entry, so the file is a link of its own.
            fs::create_directories(overlay.path() / fs::path(p.file).parent_path());
            continue;
        }
        std::string text = p.to;
        if (p.kind == Plant::kReplace) {
            text = TempFolder::readFile(generated + "/" + p.file);
            // When the text is not found the test is marked as failed, but the file is still
            // written unchanged and the merge goes on.
            const std::size_t at = text.find(p.from);
            EXPECT_NE(at, std::string::npos) << p.file << " has no \"" << p.from << "\" to replace";
            if (at != std::string::npos) text.replace(at, p.from.size(), p.to);
        }
        overlay.write(p.file, text);
    }
    resources = std::make_unique<OverlaidResources>(generated, overlay.path());
    for (const Plant& p : plants)
        if (p.kind == Plant::kRemove && fs::is_symlink(path(p.file))) fs::remove(path(p.file));
}

int PlantedResources::lineOf(const std::string& file, const std::string& text) const
{
    const std::string all = TempFolder::readFile(path(file));
    const std::size_t at = all.find(text);
    if (at == std::string::npos) return 0;
    return 1 + static_cast<int>(std::count(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

}  // namespace glacis::test
