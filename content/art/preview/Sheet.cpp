/*
 * Lays pictures out in pages of five columns and four rows, each page a new Canvas that is saved
 * before the next one starts. A cell is painted from back to front: checkerboard, picture, thin
 * pink frame, then a caption with the picture's own size. The items only point at their pictures,
 * so these must outlive the call.
 */
#include "preview/Sheet.h"

#include "common/Shapes.h"
#include "common/Text.h"

#include <algorithm>

namespace art {

void checkerboard(cairo_t* cr, double x, double y, double w, double h, double square)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColor(cr, Color::hex(0xd8d8d8));
    cairo_paint(cr);
    setColor(cr, Color::hex(0xf4f4f4));
    // Odd rows start one square further right and both kinds step by two squares: with square 8,
    // row 0 starts at x and row 1 at x + 8, each stepping 16. Squares may run past the right and
    // bottom edges, where the clip cuts them off.
    for (double yy = y; yy < y + h; yy += square)
        for (double xx = x + (static_cast<int>((yy - y) / square) % 2) * square; xx < x + w; xx += 2 * square)
            cairo_rectangle(cr, xx, yy, square, square);
    cairo_fill(cr);
    cairo_restore(cr);
}

std::vector<std::filesystem::path> writeSheets(const std::filesystem::path& folder, const std::string& base,
                                               const std::vector<SheetItem>& items, int cellWidth, int cellHeight)
{
    constexpr int kColumns = 5, kRows = 4, kLabel = 18, kGap = 6;
    std::vector<std::filesystem::path> files;
    const std::size_t perPage = kColumns * kRows;
    for (std::size_t first = 0; first < items.size(); first += perPage) {
        const std::size_t count = std::min(perPage, items.size() - first);
        // Rounds up, so 7 items take (7 + 4) / 5 = 2 rows and a short last page has no empty rows.
        const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
        Canvas page(kColumns * (cellWidth + kGap) + kGap, rows * (cellHeight + kLabel + kGap) + kGap);
        cairo_t* cr = page.cr();
        setColor(cr, Color::hex(0x505060));
        cairo_paint(cr);
        for (std::size_t i = 0; i < count; ++i) {
            const SheetItem& item = items[first + i];
            const double x = kGap + (i % kColumns) * (cellWidth + kGap);
            const double y = kGap + (i / kColumns) * (cellHeight + kLabel + kGap);
            checkerboard(cr, x, y, cellWidth, cellHeight);
            // The 1.0 keeps small pictures at their own size. A 400x150 picture in a 200x150 cell
            // gets min(1, 0.5, 1) = 0.5 and is drawn 200x75, centred with 37.5 free above and
            // below.
            const double scale = std::min(
                {1.0, double(cellWidth) / item.picture->width(), double(cellHeight) / item.picture->height()});
            const double w = item.picture->width() * scale, h = item.picture->height() * scale;
            page.paint(*item.picture, x + (cellWidth - w) / 2, y + (cellHeight - h) / 2, scale);
            // Half a pixel outward puts the one pixel line just outside the picture, so it hides
            // none of the edge.
            cairo_rectangle(cr, x + (cellWidth - w) / 2 - 0.5, y + (cellHeight - h) / 2 - 0.5, w + 1, h + 1);
            strokeFlat(cr, Color::hex(0xff3080, 0.5), 1);
            TextStyle label;
            label.size = 11;
            label.outlineWidth = 0;
            label.bold = false;
            label.fill = palette::white;
            const std::string text = item.label + "  " + std::to_string(item.picture->width()) + "x" +
                                     std::to_string(item.picture->height()) + (scale < 1 ? " (scaled)" : "");
            drawTextFit(cr, text, x + cellWidth / 2.0, y + cellHeight + kLabel / 2.0, cellWidth, label);
        }
        const std::filesystem::path file = folder / (base + "_" + std::to_string(files.size() + 1) + ".png");
        page.savePng(file);
        files.push_back(file);
    }
    return files;
}

}  // namespace art
