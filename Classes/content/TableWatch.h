#pragma once
// What one of the game's loaders read from one file, and where: the content checks take the
// game's records for the values and this for the lines to point at and the texts as written.
#include <map>
#include <string>
#include <vector>

#include "content/ContentTables.h"
#include "xml/ReadWatcher.h"

namespace content {

class TableWatch : public ReadWatcher {
public:
    struct Cell {
        std::string field, text;
        int line = 1;
    };
    // The cells of one record, by field; a field read twice keeps its last cell.
    using Record = std::map<std::string, Cell>;
    struct Element {
        int line = 1;
        std::map<std::string, std::string> attributes;
    };

    explicit TableWatch(std::string path) : file(std::move(path)) {}

    void refused(const std::string& reason, int line) override;
    void cell(const char* field, const std::string& text, int line) override;
    void record(const tinyxml2::XMLElement& element) override;

    const std::string& path() const { return file; }
    Place at(int line) const { return {file, line}; }
    bool wasRefused() const { return !refusal.empty(); }
    // The problem the loader met, if any.
    void report(Problems& problems) const;
    // The cells read, cut into records where a cell of `firstField` with text begins one.
    std::vector<Record> records(const std::string& firstField) const;
    const std::vector<Element>& elements() const { return seen; }

private:
    std::string file;
    std::string refusal;
    int refusalLine = 1;
    std::vector<Cell> cells;
    std::vector<Element> seen;
};

}  // namespace content
