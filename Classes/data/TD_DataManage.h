#pragma once
// The player's progress in the engine's settings store: open stages and their best ratings, the
// shovel count, the tutorial flags and the first launch. Every save is flushed at once.
//
// Whether a key was ever stored is what the store's file holds (read once at start, kept up to date
// by every flush), so a key never stored reads as its default. Stored numbers are outside input:
// the getters clamp them to what the screens can show.
#include <string>

class TD_OptionXml;

class TD_DataManage {
public:
    static constexpr int kMaxRating = 3;
    static constexpr int kMaxTieQiao = 9999;

    static void saveStageLevel(int chapter, int stage, int rating);
    // The best rating in 0..3; 0 for a locked stage as for an open one not won yet.
    static int getStageLevel(int chapter, int stage);
    // Opens the stage with rating 0 unless it is open already (a rating stays).
    static void saveOpenStage(int chapter, int stage);
    // A win: the rating unless the stored one is as good, and the next stage opened, in one
    // flush, so that no state of the file (nor the backup kept of it) holds the win without the
    // stage it opened.
    static void saveStageWin(int chapter, int stage, int rating, int nextChapter, int nextStage);
    // Stage 1 of chapter 1 is always open, and so is a stage right after a won one, whether or
    // not its key was stored. With a chapter layout set, a stored key of a stage the layout does
    // not have (a tampered "stage_4_19" where chapter 4 has 9) opens nothing; without one, the
    // first stage of a chapter opens only by its key.
    static bool isOpenStage(int chapter, int stage);
    // The chapter table whose stage counts bound the open stages; null (the default) bounds
    // nothing. Not owned: the caller keeps it alive until it sets another or null.
    static void setChapters(const TD_OptionXml* chapters);

    static void saveTieQiaoNum(int count);
    // The stored shovel count in 0..kMaxTieQiao; 0 when never stored.
    static int getTieQiaoCount();
    static void saveTeachingFinshed(bool finished);
    static bool isFinshedTeaching();
    // Marks the shovel tutorial as shown ("tieQiaoAcive").
    static void saveTeachingTieQiao();
    // Marks that the game has been launched before ("loadGame").
    static void saveLoadGame();

    // Whether the store's file holds the key; "stage_1_1" always does once the store has a file
    // path. False without a path. While the file is missing or unreadable, the store's values in
    // memory answer instead.
    static bool isFindKey(const std::string& key);

    // "stage_%d_%d".
    static std::string stageKey(int chapter, int stage);
};
