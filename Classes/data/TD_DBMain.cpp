#include "data/TD_DBMain.h"

#include "xml/ReadWatcher.h"

namespace {

// XML editors wrap and indent cell text; only the text between the padding is the value.
std::string trimmed(const char* text)
{
    if (!text) return {};
    constexpr const char* kBlanks = " \t\r\n";
    std::string value(text);
    std::size_t first = value.find_first_not_of(kBlanks);
    if (first == std::string::npos) return {};
    return value.substr(first, value.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

void TD_DBMain::loadFile(const char* path, ReadWatcher* fileWatcher)
{
    watcher = fileWatcher;
    reader = std::make_unique<XmlReader>();
    reader->open(path, watcher);
    root = reader->getRoot();
    row = root ? root->FirstChildElement() : nullptr;
    cell = nullptr;
    null = false;
}

std::string TD_DBMain::nextValue(const char* field)
{
    if (cell) {
        cell = cell->NextSiblingElement();
        if (!cell) {
            row = row ? row->NextSiblingElement() : nullptr;
            if (!row) {
                null = true;
                return {};
            }
            cell = row->FirstChildElement();
        }
    } else if (row) {
        // First call, or a row without cells: such a row keeps reading as "", which ends
        // every loader's table at its next record.
        cell = row->FirstChildElement();
    } else {
        null = true;
        return {};
    }
    std::string value = trimmed(cell ? cell->GetText() : nullptr);
    if (watcher) watcher->cell(field, value, cell ? cell->GetLineNum() : row->GetLineNum());
    return value;
}

const char* TD_DBMain::rowAttribute(const char* name) const
{
    return row && !null ? row->Attribute(name) : nullptr;
}
