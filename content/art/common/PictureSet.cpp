/*
 * Gathers finished pictures in memory and saves them in the order they were added.
 */
#include "common/PictureSet.h"

#include "common/Translation.h"

#include <set>
#include <stdexcept>

namespace art {

void PictureSet::add(const std::string& file, Canvas picture)
{
    Translation& translation = Translation::instance();
    // takeTranslated comes first so that every add clears its flag; otherwise one picture's
    // translation would count for the next.
    if (translation.takeTranslated() || !translation.active()) m_pictures.emplace_back(file, std::move(picture));
}

void PictureSet::write(const Output& out) const
{
    std::set<std::string> written;
    for (const auto& [file, picture] : m_pictures) {
        // A repeated name would silently overwrite the earlier file.
        if (!written.insert(file).second) throw std::logic_error("picture made twice: " + file);
        const bool jpeg = file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0;
        if (jpeg)
            picture.saveJpeg(out.file(file), 90);
        else
            picture.savePng(out.file(file));
    }
}

}  // namespace art
