/*
 * Loads the timing and speed settings and then the chapter layout into one object. loadOptionFile
 * ends by calling loadChapterFile, so one call reads both, and the chapter file can also be
 * reloaded alone. The chapter count and the stage counts are independent: entries are filed by
 * their position in the file, even beyond the stated count.
 */
#include "data/TD_OptionXml.h"

#include "engine/core/Log.h"
#include "xml/ReadWatcher.h"
#include "xml/TD_Number.h"
#include "xml/XmlReader.h"

namespace {

constexpr const char* kOptionFile = "db/option.xml";
constexpr const char* kChapterFile = "db/chapter.xml";

float floatAttribute(const tinyxml2::XMLElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    // A missing attribute gives 0, so a later "info" element without it overwrites an earlier
    // element's value.
    return text ? TD_Number::toFloat(text) : 0;
}

int countAttribute(const tinyxml2::XMLElement* element, const char* name, const char* what)
{
    const char* text = element->Attribute(name);
    int value = text ? TD_Number::toInt(text) : 0;
    // 120 becomes 99 and -3 becomes 0; what serves only to name the value in the log.
    if (value < 0 || value > TD_OptionXml::kMaxCount) {
        int clamped = value < 0 ? 0 : TD_OptionXml::kMaxCount;
        engine::log("%s: %s %d is out of range, using %d", kChapterFile, what, value, clamped);
        value = clamped;
    }
    return value;
}

}  // namespace

void TD_OptionXml::loadOptionFile(ReadWatcher* options, ReadWatcher* chapters)
{
    XmlReader reader;
    reader.open(kOptionFile, options);
    tinyxml2::XMLElement* root = reader.getRoot();
    // Nothing is reset beforehand, so a file without an "info" element leaves the earlier settings
    // in place.
    for (tinyxml2::XMLElement* info = root ? root->FirstChildElement("info") : nullptr; info;
         info = info->NextSiblingElement("info")) {
        roundInterval = floatAttribute(info, "roundInterval");
        enemyInterval = floatAttribute(info, "enemyInterval");
        enemySpeed = floatAttribute(info, "enemySpeed");
        turretSpeed = floatAttribute(info, "turretSpeed");
        if (options) options->record(*info);
    }
    loadChapterFile(chapters);
}

void TD_OptionXml::loadChapterFile(ReadWatcher* watcher)
{
    // Cleared first, so a failed reload reports no chapters instead of the previous ones.
    chapterCount = 0;
    stageCounts.clear();
    XmlReader reader;
    reader.open(kChapterFile, watcher);
    tinyxml2::XMLElement* root = reader.getRoot();
    tinyxml2::XMLElement* header = root ? root->FirstChildElement("chapterCount") : nullptr;
    // Without this header the "chapter" elements are not read either.
    if (!header) return;
    chapterCount = countAttribute(header, "count", "chapter count");
    if (watcher) watcher->record(*header);
    int chapter = 1;
    // The search begins after the header, so a "chapter" element placed before it is not numbered.
    // Entries past the 99th are dropped.
    for (tinyxml2::XMLElement* entry = header->NextSiblingElement("chapter"); entry && chapter <= kMaxCount;
         entry = entry->NextSiblingElement("chapter"), ++chapter) {
        // The first entry is chapter 1. The count is boxed because the map holds reference-counted
        // objects.
        stageCounts.insert(chapter, engine::RefInteger::create(countAttribute(entry, "stageCount", "stage count")));
        if (watcher) watcher->record(*entry);
    }
}

int TD_OptionXml::getStageCount(int chapter) const
{
    const engine::RefInteger* count = stageCounts.find(chapter);
    return count ? count->getValue() : 0;
}
