#pragma once
// An overview made of sheets already written: each picture (or a part of it) shrunk into a grid
// cell with a caption, so that a whole chapter or every figure can be judged at a glance.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace preview {

class IndexSheet {
public:
    // `columns` cells per row; each picture drawn at `scale`.
    IndexSheet(int columns, float scale);

    // `picture` is an absolute path; `part` is in its pixels from the top-left corner, and an
    // empty part means the whole picture.
    void add(std::string picture, std::string caption, engine::Rect part = {});
    // False after a log line when no picture could be read or the overview cannot be written.
    bool write(const std::string& pngPath) const;

private:
    struct Entry {
        std::string picture;
        std::string caption;
        engine::Rect part;
    };

    int m_columns;
    float m_scale;
    std::vector<Entry> m_entries;
};

}  // namespace preview
