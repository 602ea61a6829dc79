#pragma once
// Told what a loader read and where, so the content checks can judge a file as the game reads it
// and point into it. The game reads without one; a loader given one reads exactly as without.
#include <string>

namespace tinyxml2 {
class XMLElement;
}

class ReadWatcher {
public:
    virtual ~ReadWatcher() = default;
    // The file could not be read: why ("is missing", "is not well-formed XML: ...") and the line
    // where the parser stopped, 1 for the file as a whole.
    virtual void refused(const std::string& reason, int line) = 0;
    // A cell of a row-and-cell table, under the name the loader reads it as ("" for an unnamed one).
    virtual void cell(const char* field, const std::string& text, int line) = 0;
    // An element the loader read one record from, in reading order.
    virtual void record(const tinyxml2::XMLElement& element) = 0;
};
