#pragma once
// Reads a table of rows and cells as one flat stream of cell texts in document order. Element
// names are never looked at; the loaders count values to find their record boundaries.
#include <memory>
#include <string>

#include <tinyxml2.h>

#include "engine/base/Ref.h"
#include "xml/XmlReader.h"

class ReadWatcher;

class TD_DBMain : public engine::Ref {
public:
    static TD_DBMain* create() { return engine::createAutoreleased<TD_DBMain>(); }
    // Loaders keep one on their stack for as long as they read.
    TD_DBMain() = default;
    bool init() { return true; }

    // A file that cannot be read gives a stream that ends at once. A watcher learns why a file
    // was refused and sees every value read, with the line of its cell.
    void loadFile(const char* path, ReadWatcher* watcher = nullptr);
    // The next cell's text without surrounding white space (inner spaces stay), or "" at the end
    // of the stream and ever after. A cell without text and a row without cells read as "".
    // `field` names the value for the watcher.
    std::string nextValue(const char* field = "");
    bool isNull() const { return null; }
    // An attribute of the row of the value read last, or null. Rows may carry optional attributes
    // that readers counting cells never see.
    const char* rowAttribute(const char* name) const;

private:
    std::unique_ptr<XmlReader> reader;
    tinyxml2::XMLElement* root = nullptr;
    tinyxml2::XMLElement* row = nullptr;
    tinyxml2::XMLElement* cell = nullptr;
    bool null = false;
    ReadWatcher* watcher = nullptr;
};
