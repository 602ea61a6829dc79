/*
 * Plays the game through touches. A scheduled update counts frames, and each look it takes lets
 * either the stage pilot or the front-end part use the one shared finger, depending on the page
 * shown. Finished stages come back as results, which are printed, kept, and used to choose the
 * next stage; the flags done, leaving and straightNext carry that choice to the next look. start
 * has to run before the loop and finish after it, because finish measures time from start.
 */
#include "autoplay/Autoplay.h"

#include <climits>

#include "battlefield/TD_GameMain.h"
#include "data/TD_DataManage.h"
#include "data/TD_OptionXml.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "hud/TD_GameMsg.h"
#include "shell/TD_LayerManage.h"
#include "shell/TD_Main.h"

namespace {
// The bot's touches come before everything else of a frame.
constexpr int kFirstPriority = INT_MIN;

// The process's resident memory now (Linux), 0 when it cannot be read.
double residentMegabytes()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kilobytes = 0;
    while (std::fgets(line, sizeof line, status)) {
        // The kernel gives the figure in kB, so 51200 becomes 50.0 MB. If no such line is found,
        // kilobytes stays 0.
        if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1) break;
    }
    std::fclose(status);
    return static_cast<double>(kilobytes) / 1024.0;
}
}  // namespace

// Chapter 0 selects the campaign; start then replaces chapter and stage with the first stage to
// play.
Autoplay::Autoplay(int chapterNumber, int stageNumber, std::FILE* output, int passCount,
                   const AutoplaySettings& playSettings)
    : stagePilot(playSettings),
      settings(playSettings),
      out(output),
      passes(passCount),
      chapter(chapterNumber),
      stage(stageNumber),
      campaign(chapterNumber == 0)
{
}

void Autoplay::print(const std::string& line) const
{
    // A null output turns printing off. The flush below puts each line out at once, so the results
    // so far survive a run that is cut short.
    if (!out) return;
    std::fputs((line + "\n").c_str(), out);
    std::fflush(out);
}

Autoplay::~Autoplay()
{
    // The scheduled callback holds this, so it has to be gone before the object is.
    if (started) engine::Director::instance().getScheduler().unscheduleUpdate(this);
}

void Autoplay::start()
{
    startTime = std::chrono::steady_clock::now();
    started = true;
    // With no stage left to win, the run ends before any update is scheduled. The empty result
    // list counts as all won, so finish returns 0.
    if (campaign && !firstUnwon(chapter, stage)) {
        end(false);
        return;
    }
    // Measuring, every stage is entered straight, the first too: past the tutorial, which asks
    // for a kind a measuring run may not offer.
    straightNext = settings.continuePastLoss;
    engine::Director::instance().getScheduler().scheduleUpdate(this, kFirstPriority, [this](float dt) { update(dt); });
}

bool Autoplay::isGameShown() const
{
    TD_LayerManage* layers = getLayerManage();
    TD_GameMain* game = getGameMain();
    return layers && game && !layers->getShowList().empty() && layers->getShowList().back() == game;
}

void Autoplay::update(float dt)
{
    // The time of skipped frames is added up, so the pilot's clock gets the full time since the
    // last look and not just the last frame's.
    lookTime += dt;
    if (++steps < kStepsPerLook) return;
    const float elapsed = lookTime;
    steps = 0;
    lookTime = 0;
    look(elapsed);
}

void Autoplay::look(float dt)
{
    // Looks may still arrive after end was called; they must not touch the game any more.
    if (done) return;
    TD_GameMain* game = getGameMain();
    // isGameShown is false without a game object, so the call on game is reached only with a valid
    // pointer.
    const bool inStage = isGameShown() && !game->isStageRefused();
    if (inStage) {
        if (game->getStageKey() != stagePilot.getStage()) stagePilot.begin(game->getStageKey());
        // Also on the look that only lifts the finger, so the stage's clock is the same whichever
        // taps the speed asks for.
        stagePilot.count(dt);
    }
    // Pressing and lifting fall on different looks: one that lifts the finger does nothing else.
    if (finger.lift()) return;
    if (isGameShown()) {
        // The count restarts whenever the game page is shown, so the limit applies to one stay in
        // the front end and not to the whole run.
        frontEndFrames = 0;
        if (!inStage) return;
        stagePilot.step(finger);
        if (stagePilot.getFrames() > kStageFrameLimit) {
            engine::log("autoplay: stage %s does not come to an end", stagePilot.getStage().c_str());
            stagePilot.abandon();
            // Measuring goes on with the next stage; the stuck one is left as the menu would.
            if (settings.continuePastLoss) game->backToFrontEnd();
        }
        StageResult result;
        if (stagePilot.takeResult(result)) onResult(result);
        return;
    }
    // Set after the campaign's last stage; the first look that finds the front end again closes
    // the pass.
    if (leaving) {
        endPass();
        return;
    }
    if (straightNext) {
        enterStraight();
        return;
    }
    if (++frontEndFrames > kFrontEndFrameLimit) {
        engine::log("autoplay: stage %d_%d could not be entered from the front end", chapter, stage);
        end(true);
        return;
    }
    frontEnd.step(finger, chapter, stage);
}

void Autoplay::onResult(const StageResult& result)
{
    print(result.toJson());
    results.push_back(result);
    TD_GameMain* game = getGameMain();
    int nextChapter = 0, nextStage = 0;
    // The numbers are read from the result's own key and then moved on in place by stageAfter. For
    // a single stage campaign is false, so there is no next one.
    const bool hasNext = std::sscanf(result.stage.c_str(), "%d_%d", &nextChapter, &nextStage) == 2 && campaign &&
                         stageAfter(nextChapter, nextStage);
    // A loss ends the run, except in a measuring run that still has a stage to come.
    if (!result.won) {
        if (!settings.continuePastLoss || !hasNext) {
            end(false);
            return;
        }
        chapter = nextChapter;
        stage = nextStage;
        // proceed with Leave heads for the front end, and this flag makes a later look enter the
        // stage directly from there instead of tapping through the menus.
        straightNext = true;
        stagePilot.proceed(StagePilot::AfterWin::Leave);
        return;
    }
    if (hasNext) {
        chapter = nextChapter;
        stage = nextStage;
        stagePilot.proceed(StagePilot::AfterWin::Next);
        return;
    }
    // The last stage shows the game-completed screen, which leads back to the stage selection.
    if (game && game->getGameMsg() && game->getGameMsg()->isFinalWinShown()) {
        leaving = true;
        stagePilot.proceed(StagePilot::AfterWin::Leave);
        return;
    }
    end(false);
}

void Autoplay::enterStraight()
{
    TD_LayerManage* layers = getLayerManage();
    // Returning here leaves straightNext set, so the next look tries again.
    TD_Main* main = getMain();
    // The front end has to be the page shown: the lose panel's way out must have led there.
    if (!main || !layers || layers->getShowList().empty() || layers->getShowList().back() == getGameMain()) return;
    straightNext = false;
    if (TD_GameMain* game = getGameMain(); game && game->getGameMsg()) game->getGameMsg()->skipTeaching();
    if (!main->enterStage(chapter, stage)) {
        engine::log("autoplay: stage %d_%d could not be entered", chapter, stage);
        end(true);
    }
}

// Moves both numbers to the following stage and leaves them alone when there is none. From 2_4 it
// gives 2_5 if chapter 2 has more than four stages, otherwise 3_1 if there is a third chapter.
bool Autoplay::stageAfter(int& chapterNumber, int& stageNumber) const
{
    TD_GameMain* game = getGameMain();
    const TD_OptionXml* options = game ? game->getOptionXml() : nullptr;
    if (!options) return false;
    if (stageNumber < options->getStageCount(chapterNumber)) {
        ++stageNumber;
        return true;
    }
    if (chapterNumber < options->getChapterCount()) {
        ++chapterNumber;
        stageNumber = 1;
        return true;
    }
    return false;
}

// Goes through chapters and stages in play order; a stored level above 0 counts as won. The
// outputs are written only when a stage is found.
bool Autoplay::firstUnwon(int& chapterNumber, int& stageNumber) const
{
    TD_GameMain* game = getGameMain();
    const TD_OptionXml* options = game ? game->getOptionXml() : nullptr;
    if (!options) return false;
    for (int c = 1; c <= options->getChapterCount(); ++c) {
        for (int s = 1; s <= options->getStageCount(c); ++s) {
            if (TD_DataManage::getStageLevel(c, s) > 0) continue;
            chapterNumber = c;
            stageNumber = s;
            return true;
        }
    }
    return false;
}

void Autoplay::endPass()
{
    engine::log("autoplay: pass %d of %d played, resident memory %.1f MB", pass, passes, residentMegabytes());
    if (pass >= passes) {
        end(false);
        return;
    }
    // Later passes begin at 1_1 whatever the save says, while the first began at the first stage
    // not yet won.
    ++pass;
    leaving = false;
    chapter = 1;
    stage = 1;
    frontEndFrames = 0;
}

// Records how the run ended for finish to read, then asks the director to stop.
void Autoplay::end(bool failedRun)
{
    done = true;
    failed = failedRun;
    engine::Director::instance().end();
}

int Autoplay::finish()
{
    bool allWon = true;
    for (const StageResult& result : results) allWon = allWon && result.won;
    // The summary is printed once; a second call only returns the status again.
    if (!reported) {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime).count();
        print(StageResult::summaryJson(results, done && !failed, wall));
        reported = true;
    }
    // A run stopped from elsewhere never set done, so it gives 1 even if every stage so far was
    // won.
    return done && !failed && allWon ? 0 : 1;
}
