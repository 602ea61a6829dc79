#pragma once
// The bot on the front end: from the title page through the chapter pager and the stage pages to
// the stage it wants, tapping only what a player sees and can tap, and waiting while pages slide.
class BotFinger;
class TD_MainMenu;

class FrontEndPilot {
public:
    // Frames to leave a press animation and the page it opens before the next tap.
    static constexpr int kSettleFrames = 20;

    // One frame on the front end, heading for the stage; at most one tap.
    void step(BotFinger& finger, int chapter, int stage);

private:
    // Taps the named node when it is shown, on screen and still; true when it tapped.
    bool tapNamed(BotFinger& finger, const char* name);
    void onTitlePage(BotFinger& finger);
    void onChapterPager(BotFinger& finger, int chapter);
    void onStagePages(BotFinger& finger, TD_MainMenu& menu, int chapter, int stage);
    // The page's button is off screen: the arrow toward it.
    void turnPage(BotFinger& finger, float buttonX);

    int wait = 0;
};
