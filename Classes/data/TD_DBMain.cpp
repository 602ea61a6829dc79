#include "data/TD_DBMain.h"

void TD_DBMain::loadFile(const char* path)
{
    reader = std::make_unique<XmlReader>();
    reader->open(path);
    root = reader->getRoot();
    row = root ? root->FirstChildElement() : nullptr;
    cell = nullptr;
    null = false;
}

std::string TD_DBMain::nextValue()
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
    const char* text = cell ? cell->GetText() : nullptr;
    return text ? text : std::string();
}
