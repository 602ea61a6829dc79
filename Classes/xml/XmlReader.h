#pragma once
// One XML file of the game's resources, parsed whole, with a cursor on one of its elements. Failed
// checks are logged in red with this reader's file name, the operation and a fixed line number, so
// a log line points at the check that refused.
#include <tinyxml2.h>

class ReadWatcher;

class XmlReader {
public:
    XmlReader() = default;
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Resolves `path` below the resource root (absolute paths stay) and parses the file.
    // 1 on success; 0 leaves the document empty. Reopening drops the cursor. A watcher learns why
    // a file was refused.
    int open(const char* path, ReadWatcher* watcher = nullptr);
    // Moves the cursor to the root element and returns it (null for an empty document).
    tinyxml2::XMLElement* getRoot();
    tinyxml2::XMLElement* getCurNode() const { return cur_node; }
    // A null element is refused and the cursor stays.
    void setCurNode(tinyxml2::XMLElement* cur);
    // Searches the cursor's children, then the root's; the cursor moves to what is found and is
    // left on the root when nothing is.
    tinyxml2::XMLElement* FirstChildElement(const char* name);
    // The cursor's next sibling of that name; the cursor moves to it when there is one.
    tinyxml2::XMLElement* NextSiblingElement(const char* name);

    // Attribute getters: 1 and the value, or 0 with the output untouched when the attribute is
    // missing (silently) or an argument is refused (logged). getString truncates to size - 1
    // characters and always terminates.
    int getString(tinyxml2::XMLElement* e, const char* name, char* v, int size);
    int getInt(tinyxml2::XMLElement* e, const char* name, int& v);
    int getFloat(tinyxml2::XMLElement* e, const char* name, float& v);

private:
    // The checks every attribute getter makes first; false after logging the first that fails.
    bool checkArguments(tinyxml2::XMLElement* e, const char* name, const char* operation, int firstLine) const;

    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* cur_node = nullptr;
};
