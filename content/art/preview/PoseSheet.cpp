/*
 * Reads a figure file and its atlas, picks one list of poses for the whole file and paints the
 * figures of file->order in it, ten to a page. Each cell gets its box first, then the pose from
 * drawPose, then a red dot on the origin the pose was placed at. Turned poses go only to figures
 * that pass turns(); the others keep an empty box in that column.
 */
#include "preview/PoseSheet.h"

#include "common/Shapes.h"
#include "common/Text.h"
#include "preview/FigureFile.h"
#include "preview/Sheet.h"

#include <algorithm>
#include <stdexcept>

namespace art {

namespace {

struct Pose {
    std::string label;
    std::string movement;
    double frame;
    double degrees;  // head turn, turrets only
};

// Turning heads share one pivot: "pt" and "ty" stand at the same place.
bool turns(const FigureFile& file, const std::string& figure)
{
    // Both pointers stay null until a bone of that name is met, so a figure lacking either one
    // counts as not turning. The positions are compared exactly, without a tolerance.
    const FigureFile::Bone* pt = nullptr;
    const FigureFile::Bone* ty = nullptr;
    for (const auto& b : file.armatures.at(figure)) {
        if (b.name == "pt") pt = &b;
        if (b.name == "ty") ty = &b;
    }
    return pt && ty && pt->x == ty->x && pt->y == ty->y;
}

}  // namespace

void writePoseSheets(const std::filesystem::path& xml, const std::filesystem::path& plist,
                     const std::filesystem::path& folder, const std::string& base)
{
    const auto file = loadFigures(xml);
    const auto atlas = loadAtlas(plist);
    if (!file || !atlas) throw std::runtime_error("cannot read " + xml.string() + " or its atlas");
    constexpr int kCell = 100, kLabelWidth = 80, kRowsPerPage = 10;
    // The first bone of the first armature decides for the whole file, so one file must hold one
    // kind of figure. It needs at least one armature with a bone in it.
    const bool enemies = file->armatures.begin()->second.front().name == "foot_b";
    std::vector<Pose> poses;
    if (enemies) {
        // Frames 0 to 35 in steps of 5 give eight poses and the next loop adds four, so the page
        // is 80 + 12 * 100 = 1280 wide.
        for (int f = 0; f < 40; f += 5) poses.push_back({"r " + std::to_string(f), "r", double(f), 0});
        for (int f = 0; f < 40; f += 10) poses.push_back({"l " + std::to_string(f), "l", double(f), 0});
    } else {
        poses = {{"daiji 0", "daiji", 0, 0},    {"daiji 30", "daiji", 30, 0}, {"gongji 0", "gongji", 0, 0},
                 {"gongji 3", "gongji", 3, 0},  {"gongji 8", "gongji", 8, 0}, {"right", "daiji", 0, 270},
                 {"up-left", "gongji", 1, 135}, {"left", "gongji", 4, 90}};
    }
    const std::vector<std::string> turned{"pt", "ty", "xg"};
    int page = 0;
    for (std::size_t first = 0; first < file->order.size(); first += kRowsPerPage) {
        // The last page is only as tall as its rows: 23 figures give pages of 10, 10 and 3 rows,
        // the last 3 * 100 + 20 = 320 high.
        const std::size_t rows = std::min<std::size_t>(kRowsPerPage, file->order.size() - first);
        Canvas sheet(kLabelWidth + static_cast<int>(poses.size()) * kCell, static_cast<int>(rows) * kCell + 20);
        cairo_t* cr = sheet.cr();
        setColor(cr, Color::hex(0x5a8f3c));
        cairo_paint(cr);
        TextStyle label;
        label.size = 11;
        label.outlineWidth = 2;
        for (std::size_t c = 0; c < poses.size(); ++c)
            drawText(cr, poses[c].label, kLabelWidth + c * kCell + kCell / 2.0, 10, label);
        for (std::size_t r = 0; r < rows; ++r) {
            const std::string& name = file->order[first + r];
            const double top = 20 + r * kCell;
            drawTextLeft(cr, name, 6, top + kCell / 2.0, label);
            for (std::size_t c = 0; c < poses.size(); ++c) {
                // The origin is 6 below the middle of the cell, so the 64 high box runs from 24 to
                // 88 within the cell's 100.
                const double ox = kLabelWidth + c * kCell + kCell / 2.0, oy = top + kCell / 2.0 + 6;
                cairo_rectangle(cr, ox - 34, oy - 32, 68, 64);
                setColor(cr, Color::hex(0x79c94c));
                cairo_fill_preserve(cr);
                strokeFlat(cr, Color::hex(0x3d6b27), 1);
                if (poses[c].degrees != 0 && !turns(*file, name)) continue;
                drawPose(sheet, *file, *atlas, name, poses[c].movement, poses[c].frame, ox, oy,
                         poses[c].degrees != 0 ? turned : std::vector<std::string>{}, poses[c].degrees);
                pathCircle(cr, ox, oy, 1.5);
                fillFlat(cr, Color::hex(0xff0000));
            }
        }
        sheet.savePng(folder / (base + "_" + std::to_string(++page) + ".png"));
    }
}

}  // namespace art
