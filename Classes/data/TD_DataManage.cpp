#include "data/TD_DataManage.h"

#include <algorithm>

#include "data/TD_OptionXml.h"
#include "engine/storage/SettingsStore.h"

namespace {

// These strings are the keys in the saved data, spelling included; changing one loses the value
// players have stored under it.
constexpr const char* kTieQiaoNum = "tieQiaoNum";
constexpr const char* kTeachingFinished = "teachingFinshed";
constexpr const char* kTieQiaoShown = "tieQiaoAcive";
constexpr const char* kLoadGame = "loadGame";

// Borrowed, not owned: the table must outlive its use here. While it is null, isOpenStage skips
// the range test.
const TD_OptionXml* g_chapters = nullptr;

engine::SettingsStore& store()
{
    return engine::SettingsStore::instance();
}

void saveInt(const std::string& key, int value)
{
    store().setIntegerForKey(key, value);
    store().flush();
}

// The stage before (chapter, stage) in playing order; false for the first stage, and for the first
// of a chapter when no layout says where the chapter before ends.
bool previousStage(int chapter, int stage, int& previousChapter, int& previousStageNumber)
{
    if (stage > 1) {
        previousChapter = chapter;
        previousStageNumber = stage - 1;
        return true;
    }
    if (stage != 1 || chapter <= 1 || !g_chapters) return false;
    previousChapter = chapter - 1;
    previousStageNumber = g_chapters->getStageCount(previousChapter);
    return previousStageNumber > 0;
}

void saveBool(const std::string& key, bool value)
{
    store().setBoolForKey(key, value);
    store().flush();
}

}  // namespace

std::string TD_DataManage::stageKey(int chapter, int stage)
{
    return "stage_" + std::to_string(chapter) + "_" + std::to_string(stage);
}

void TD_DataManage::saveStageLevel(int chapter, int stage, int rating)
{
    saveInt(stageKey(chapter, stage), rating);
}

int TD_DataManage::getStageLevel(int chapter, int stage)
{
    const std::string key = stageKey(chapter, stage);
    if (!isFindKey(key)) return 0;
    // A stored value outside the range is pulled to its nearer end, so -2 reads as 0.
    return std::clamp(store().getIntegerForKey(key, 0), 0, kMaxRating);
}

void TD_DataManage::saveOpenStage(int chapter, int stage)
{
    const std::string key = stageKey(chapter, stage);
    // Writes only when the key is absent, so opening a stage already rated 3 keeps the 3.
    if (!isFindKey(key)) saveInt(key, 0);
}

void TD_DataManage::saveStageWin(int chapter, int stage, int rating, int nextChapter, int nextStage)
{
    if (getStageLevel(chapter, stage) < rating) store().setIntegerForKey(stageKey(chapter, stage), rating);
    const std::string next = stageKey(nextChapter, nextStage);
    if (!isFindKey(next)) store().setIntegerForKey(next, 0);
    store().flush();
}

bool TD_DataManage::isOpenStage(int chapter, int stage)
{
    if (chapter == 1 && stage == 1) return true;
    if (g_chapters && (chapter < 1 || chapter > g_chapters->getChapterCount() || stage < 1 ||
                       stage > g_chapters->getStageCount(chapter))) {
        return false;
    }
    if (isFindKey(stageKey(chapter, stage))) return true;
    // Saves written while a win took two flushes can hold the win without its next stage's key
    // (a backup of the first flush, a kill between them): the win still opens that stage.
    int previousChapter = 0;
    int previousStageNumber = 0;
    return previousStage(chapter, stage, previousChapter, previousStageNumber) &&
           getStageLevel(previousChapter, previousStageNumber) > 0;
}

void TD_DataManage::setChapters(const TD_OptionXml* chapters)
{
    g_chapters = chapters;
}

void TD_DataManage::saveTieQiaoNum(int count)
{
    saveInt(kTieQiaoNum, count);
}

int TD_DataManage::getTieQiaoCount()
{
    if (!isFindKey(kTieQiaoNum)) return 0;
    return std::clamp(store().getIntegerForKey(kTieQiaoNum, 0), 0, kMaxTieQiao);
}

void TD_DataManage::saveTeachingFinshed(bool finished)
{
    saveBool(kTeachingFinished, finished);
}

bool TD_DataManage::isFinshedTeaching()
{
    return isFindKey(kTeachingFinished) && store().getBoolForKey(kTeachingFinished, false);
}

void TD_DataManage::saveTeachingTieQiao()
{
    saveBool(kTieQiaoShown, true);
}

void TD_DataManage::saveLoadGame()
{
    saveBool(kLoadGame, true);
}

bool TD_DataManage::isFindKey(const std::string& key)
{
    if (store().getFilePath().empty()) return false;
    // Stage 1-1 counts as present before anything is saved; its rating then reads as the default
    // 0.
    if (key == stageKey(1, 1)) return true;
    // Without a readable file the store's own values are the truth: none on a fresh install, the
    // backup's after the store recovered from a broken file. Reading them as absent would let
    // saveOpenStage overwrite a recovered rating.
    return store().isKeyInFile(key).value_or(store().hasKey(key));
}
