/*
 * Turns pictures gathered one by one into a single sheet image and a property list saying where
 * each one landed. Entries stay in the order they were added; write() derives a width limit from
 * their total area, lets pack() place bare sizes, then paints and lists the results. A name is the
 * only link between a size, its placement and its pixels, so names must be unique. Packing
 * finishes before either file is written, so a packing error leaves no output behind.
 */
#include "common/AtlasBuilder.h"

#include "common/PlistWriter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {

void AtlasBuilder::add(const std::string& frameName, Canvas picture)
{
    if (contains(frameName)) throw std::logic_error("frame given twice: " + frameName);
    m_entries.push_back({frameName, std::move(picture)});
}

bool AtlasBuilder::contains(const std::string& frameName) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == frameName; });
}

// The reference points into m_entries, so a later add() may invalidate it when the vector grows.
const Canvas& AtlasBuilder::picture(const std::string& frameName) const
{
    for (const Entry& e : m_entries)
        if (e.name == frameName) return e.picture;
    throw std::logic_error("no frame " + frameName);
}

// Works on a copy and ignores incoming positions. The result is in packing order, not in the order
// of `sizes`.
std::vector<AtlasBuilder::Placement> AtlasBuilder::pack(const std::vector<Placement>& sizes, int maxWidth,
                                                        int& sheetWidth, int& sheetHeight)
{
    std::vector<Placement> order = sizes;
    // With the tallest first, the first picture of a row fixes its height. The stable sort keeps
    // equal sizes in input order, so the same input packs the same way.
    std::stable_sort(order.begin(), order.end(), [](const Placement& a, const Placement& b) {
        return a.height != b.height ? a.height > b.height : a.width > b.width;
    });
    int x = kPadding, y = kPadding, rowHeight = 0;
    sheetWidth = 0;
    for (Placement& p : order) {
        if (p.width + 2 * kPadding > maxWidth) throw std::logic_error("picture wider than the sheet: " + p.name);
        // With maxWidth 100 and pictures 40, 40 and 30 wide, all 20 high, x goes 2, 44, 86; the
        // third would need 118, so it starts a new row at x 2, y 24.
        if (x + p.width + kPadding > maxWidth) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        p.x = x;
        p.y = y;
        x += p.width + kPadding;
        rowHeight = std::max(rowHeight, p.height);
        // x already includes the padding after the picture, so the sheet keeps a right margin.
        sheetWidth = std::max(sheetWidth, x);
    }
    sheetHeight = y + rowHeight + kPadding;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Placement& a = order[i];
        if (a.x < 0 || a.y < 0 || a.x + a.width > sheetWidth || a.y + a.height > sheetHeight)
            throw std::logic_error("picture outside the sheet: " + a.name);
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const Placement& b = order[j];
            // A padded gap on one axis is enough for two pictures to be apart.
            const bool apart = a.x + a.width + kPadding <= b.x || b.x + b.width + kPadding <= a.x ||
                               a.y + a.height + kPadding <= b.y || b.y + b.height + kPadding <= a.y;
            if (!apart) throw std::logic_error("pictures overlap: " + a.name + " and " + b.name);
        }
    }
    return order;
}

std::vector<AtlasBuilder::Placement> AtlasBuilder::write(const Output& out, const std::string& base) const
{
    std::vector<Placement> sizes;
    double area = 0;
    int widest = 0;
    for (const Entry& e : m_entries) {
        sizes.push_back({e.name, 0, 0, e.picture.width(), e.picture.height()});
        // Padding counts once per picture and axis. Four 50 by 50 pictures give 10816, whose root
        // 104 times 1.15 rounds up to a limit of 120: two per row, and a sheet of 106 by 106.
        area += double(e.picture.width() + kPadding) * (e.picture.height() + kPadding);
        // Keeps the limit wide enough for the widest picture with both margins, so pack() cannot
        // reject it.
        widest = std::max(widest, e.picture.width() + 2 * kPadding);
    }
    // A roughly square sheet: rows of about the square root of the total area.
    const int maxWidth = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area) * 1.15)));
    int sheetWidth = 0, sheetHeight = 0;
    const std::vector<Placement> placed = pack(sizes, maxWidth, sheetWidth, sheetHeight);

    // Without entries the width is 0 and the Canvas constructor throws.
    Canvas sheet(sheetWidth, sheetHeight);
    for (const Placement& p : placed) sheet.paint(picture(p.name), p.x, p.y);
    const std::string pngName = base + ".png";
    sheet.savePng(out.file(pngName));

    PlistWriter plist;
    plist.beginDict();
    plist.key("frames");
    plist.beginDict();
    // Frames are listed in the order added, whatever the packing did. The search always succeeds,
    // since pack() returns every size it was given.
    for (const Entry& e : m_entries) {
        const auto it = std::find_if(placed.begin(), placed.end(),
                                     [&](const Placement& p) { return p.name == e.name; });
        plist.key(e.name);
        plist.beginDict();
        plist.entry("frame", plistRect(it->x, it->y, it->width, it->height));
        plist.entry("offset", std::string("{0,0}"));
        plist.entry("rotated", false);
        plist.entry("sourceColorRect", plistRect(0, 0, it->width, it->height));
        plist.entry("sourceSize", plistSize(it->width, it->height));
        plist.endDict();
    }
    plist.endDict();
    plist.key("metadata");
    plist.beginDict();
    plist.entry("format", 2);
    plist.entry("textureFileName", std::filesystem::path(pngName).filename().string());
    plist.entry("size", plistSize(sheetWidth, sheetHeight));
    plist.endDict();
    plist.endDict();
    writeTextFile(out.file(base + ".plist"), plist.finish());
    return placed;
}

}  // namespace art
