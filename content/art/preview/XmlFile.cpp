/*
 * Loads XML text into a tinyxml2 document and looks up values in property lists, where a key and
 * its value are neighbouring siblings. The returned elements belong to the document and are valid
 * only as long as it is.
 */
#include "preview/XmlFile.h"

#include <fstream>
#include <sstream>
#include <string>

namespace art {

bool parseXmlFile(const std::filesystem::path& file, tinyxml2::XMLDocument& doc)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    return !text.empty() && doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS && doc.RootElement();
}

const tinyxml2::XMLElement* plistDict(const tinyxml2::XMLDocument& doc)
{
    const tinyxml2::XMLElement* root = doc.FirstChildElement("plist");
    return root ? root->FirstChildElement("dict") : nullptr;
}

const tinyxml2::XMLElement* plistValue(const tinyxml2::XMLElement* dict, const char* key)
{
    // The first matching key wins, and keys without text are passed over. A key that is last in
    // its dict has no sibling and also yields null.
    for (const tinyxml2::XMLElement* k = dict ? dict->FirstChildElement("key") : nullptr; k;
         k = k->NextSiblingElement("key"))
        if (k->GetText() && std::string(k->GetText()) == key) return k->NextSiblingElement();
    return nullptr;
}

}  // namespace art
