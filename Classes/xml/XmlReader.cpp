/*
 * Loads one XML file into a tinyxml2 document and walks it with a cursor that the navigation calls
 * share. A successful open leaves the cursor null, so getRoot or setCurNode must come before any
 * search or attribute read. The document owns the elements handed out, so the next open or the
 * reader's end invalidates them. Failures return 0 or null and throw nothing here.
 */
#include "xml/XmlReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "xml/ReadWatcher.h"
#include "xml/TD_Number.h"

namespace {

void logFailure(const char* operation, int line, const std::string& check)
{
    engine::log("\x1b[0;31m[ERROR] %s %s %d %s\x1b[0;m\n", "xmlreader", operation, line, check.c_str());
}

std::string enclosed(const char* prefix, const char* path)
{
    // A null path adds nothing, so the check still logs, as "#fullpath#".
    return std::string("#") + prefix + (path ? path : "") + "#";
}

// "XML_ERROR_MISMATCHED_ELEMENT" reads "mismatched element".
std::string parserError(const tinyxml2::XMLDocument& doc)
{
    std::string name = doc.ErrorName();
    const std::string prefix = "XML_ERROR_";
    if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
    // The unsigned char parameter matters: std::tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return c == '_' ? ' ' : static_cast<char>(std::tolower(c)); });
    return name;
}

void refuse(ReadWatcher* watcher, const std::string& reason, int line = 1)
{
    // Raises a parser line of 0 to 1, which stands for the file as a whole.
    if (watcher) watcher->refused(reason, std::max(1, line));
}

}  // namespace

int XmlReader::open(const char* path, ReadWatcher* watcher)
{
    // Clearing frees the elements of the previous file, so the cursor must be dropped with them,
    // before any early return.
    document.Clear();
    cur_node = nullptr;
    const engine::FileUtils& files = engine::FileUtils::instance();
    std::string fullPath = path ? files.fullPathForFilename(path) : std::string();
    if (fullPath.empty()) {
        logFailure("open", 19, enclosed("fullpath", path));
        refuse(watcher, "is missing");
        return 0;
    }
    std::vector<unsigned char> buffer;
    std::string reason;  // the fixed check names the file; the reason is not part of the line
    if (!files.getFileData(fullPath, engine::FileKind::Table, buffer, reason)) {
        logFailure("open", 23, enclosed("pBuffer", path));
        refuse(watcher, "cannot be read: " + reason);
        return 0;
    }
    // No return here: Parse fails on zero bytes, and that branch logs and returns 0. The buffer
    // check there keeps the watcher from being told twice.
    if (buffer.empty()) refuse(watcher, "is empty");
    if (document.Parse(reinterpret_cast<const char*>(buffer.data()), buffer.size()) != tinyxml2::XML_SUCCESS) {
        // Not one of the fixed checks: a broken file still costs a line naming it.
        logFailure("open", 25, enclosed("parse", path) + " " + (document.ErrorStr() ? document.ErrorStr() : ""));
        if (!buffer.empty()) refuse(watcher, "is not well-formed XML: " + parserError(document), document.ErrorLineNum());
        // Must follow the error reads above, since Clear also resets the document's error; it then
        // drops what was parsed before the failure.
        document.Clear();
        return 0;
    }
    return 1;
}

tinyxml2::XMLElement* XmlReader::getRoot()
{
    cur_node = document.FirstChildElement();
    return cur_node;
}

void XmlReader::setCurNode(tinyxml2::XMLElement* cur)
{
    if (!cur) {
        logFailure("setCurNode", 44, "#NULL != cur#");
        return;
    }
    cur_node = cur;
}

tinyxml2::XMLElement* XmlReader::FirstChildElement(const char* name)
{
    if (!cur_node) {
        logFailure("FirstChildElement", 50, "#NULL != cur_node#");
        return nullptr;
    }
    if (tinyxml2::XMLElement* child = cur_node->FirstChildElement(name)) {
        cur_node = child;
        return child;
    }
    // getRoot moves the cursor, so even a failed search loses the old position. Callers that need
    // it must save getCurNode first.
    tinyxml2::XMLElement* root = getRoot();
    tinyxml2::XMLElement* child = root ? root->FirstChildElement(name) : nullptr;
    if (child) cur_node = child;
    return child;
}

tinyxml2::XMLElement* XmlReader::NextSiblingElement(const char* name)
{
    if (!cur_node) {
        logFailure("NextSiblingElement", 69, "#NULL != cur_node#");
        return nullptr;
    }
    tinyxml2::XMLElement* sibling = cur_node->NextSiblingElement(name);
    // At the last match the cursor stays there, so a loop ends on null without losing its place.
    if (sibling) cur_node = sibling;
    return sibling;
}

// The cursor must be set even though the element is passed in. Numbers count up from firstLine:
// getInt passes 97, so a null cursor logs 97, a null element 98 and a null name 99.
bool XmlReader::checkArguments(tinyxml2::XMLElement* e, const char* name, const char* operation, int firstLine) const
{
    if (!cur_node) {
        logFailure(operation, firstLine, "#NULL != cur_node#");
        return false;
    }
    if (!e) {
        logFailure(operation, firstLine + 1, "#NULL != e#");
        return false;
    }
    if (!name) {
        logFailure(operation, firstLine + 2, "#NULL != name#");
        return false;
    }
    return true;
}

int XmlReader::getString(tinyxml2::XMLElement* e, const char* name, char* v, int size)
{
    if (!checkArguments(e, name, "getString", 78)) return 0;
    if (!v) {
        logFailure("getString", 81, "#NULL != v#");
        return 0;
    }
    if (size <= 0) {
        logFailure("getString", 82, "#size > 0#");
        return 0;
    }
    const char* text = e->Attribute(name);
    if (!text) return 0;
    // With size 4, "abcdef" copies 3 characters and ends at v[3]. The size check above keeps size
    // - 1 from wrapping to a huge unsigned count.
    std::size_t count = std::min(std::strlen(text), static_cast<std::size_t>(size) - 1);
    std::memcpy(v, text, count);
    v[count] = '\0';
    return 1;
}

int XmlReader::getInt(tinyxml2::XMLElement* e, const char* name, int& v)
{
    if (!checkArguments(e, name, "getInt", 97)) return 0;
    const char* text = e->Attribute(name);
    if (!text) return 0;
    // Any present attribute counts as success: "abc" stores 0 and still returns 1.
    v = TD_Number::toInt(text);
    return 1;
}

int XmlReader::getFloat(tinyxml2::XMLElement* e, const char* name, float& v)
{
    if (!checkArguments(e, name, "getFloat", 112)) return 0;
    const char* text = e->Attribute(name);
    if (!text) return 0;
    v = TD_Number::toFloat(text);
    return 1;
}
