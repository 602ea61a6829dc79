#pragma once
// The stage timing and speed-up settings "db/option.xml" and the chapter layout "db/chapter.xml".
#include "engine/base/Boxed.h"
#include "engine/base/Ref.h"
#include "engine/base/RefMap.h"

class ReadWatcher;

class TD_OptionXml : public engine::Ref {
public:
    // Chapter and stage counts beyond this are clamped to it (with a log line): the selection
    // screens build one button per stage.
    static constexpr int kMaxCount = 99;

    static TD_OptionXml* create() { return engine::createAutoreleased<TD_OptionXml>(); }
    bool init() { return true; }

    // Reads every "info" element in turn (the last one counts), then the chapter file. Watchers
    // see each "info" element, and the "chapterCount" element then each "chapter" one.
    void loadOptionFile(ReadWatcher* options = nullptr, ReadWatcher* chapters = nullptr);
    void loadChapterFile(ReadWatcher* watcher = nullptr);

    float getRoundInterval() const { return roundInterval; }
    float getEnemyInterval() const { return enemyInterval; }
    float getEnemySpeed() const { return enemySpeed; }
    float getTurretSpeed() const { return turretSpeed; }
    int getChapterCount() const { return chapterCount; }
    // 0 for a chapter the file does not list.
    int getStageCount(int chapter) const;

private:
    float roundInterval = 0;
    float enemyInterval = 0;
    float enemySpeed = 0;
    float turretSpeed = 0;
    int chapterCount = 0;
    engine::IntRefMap<engine::RefInteger> stageCounts;
};
