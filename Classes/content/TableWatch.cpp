/*
 * Stores what a loader passes on while it reads a file, in reading order, and afterwards turns it
 * into a problem or into records by field.
 */
#include "content/TableWatch.h"

#include <tinyxml2.h>

namespace content {

void TableWatch::refused(const std::string& reason, int line)
{
    // The first refusal wins; later ones do not replace its reason or line.
    if (!refusal.empty()) return;
    refusal = reason;
    refusalLine = line;
}

void TableWatch::cell(const char* field, const std::string& text, int line)
{
    // A null field name is kept as an empty one, since a string cannot be built from null.
    cells.push_back({field ? field : "", text, line});
}

void TableWatch::record(const tinyxml2::XMLElement& element)
{
    Element e{element.GetLineNum(), {}};
    for (const auto* a = element.FirstAttribute(); a; a = a->Next()) e.attributes[a->Name()] = a->Value();
    seen.push_back(std::move(e));
}

void TableWatch::report(Problems& problems) const
{
    if (wasRefused()) problems.push_back({at(refusalLine), refusal});
}

std::vector<TableWatch::Record> TableWatch::records(const std::string& firstField) const
{
    std::vector<Record> out;
    for (const Cell& c : cells) {
        // Cells ahead of the first start are dropped. An empty cell of the first field opens no
        // record but joins the current one.
        if (c.field == firstField && !c.text.empty()) out.emplace_back();
        if (!out.empty()) out.back()[c.field] = c;
    }
    return out;
}

}  // namespace content
