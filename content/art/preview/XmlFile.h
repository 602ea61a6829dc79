#pragma once
// Reads back the XML files the generators wrote (figures, atlas and effect property lists), for
// the previews.
#include <tinyxml2.h>

#include <filesystem>

namespace art {

// Parses `file` into `doc`; false when it cannot be read, is empty or is not XML with a root.
bool parseXmlFile(const std::filesystem::path& file, tinyxml2::XMLDocument& doc);

// The top dictionary of a property list parsed into `doc`, or null.
const tinyxml2::XMLElement* plistDict(const tinyxml2::XMLDocument& doc);

// The value element that follows `key` in `dict`; null when there is none or no dict.
const tinyxml2::XMLElement* plistValue(const tinyxml2::XMLElement* dict, const char* key);

}  // namespace art
