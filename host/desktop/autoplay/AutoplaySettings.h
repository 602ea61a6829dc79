#pragma once
// How the bot plays, for measuring a stage's margins: the player it stands for (its style), the
// speed it plays at, a factor on every wave enemy's life, and whether a lost stage ends the
// campaign. Read from the launcher's --autoplay-... options.
#include <string>

struct AutoplaySettings {
    enum class Style { Full, NoUpgrade, Cheapest, Random, Slow, Only };

    Style style = Style::Full;
    // random:SEED
    unsigned seed = 0;
    // slow:SECONDS, the game time between two looks at the field.
    double lookSeconds = 0;
    // only:KIND
    int onlyKind = 0;
    // 1 or 2: the speed-up button is left alone or pressed.
    int speed = 2;
    double lifeFactor = 1.0;
    // A stage lost is taken as lost at once (no revive, no reset) and the campaign goes on with
    // the next stage, entered straight.
    bool continuePastLoss = false;

    // Takes `option` with its `value` when it is one of the bot's; false with `error` set for a
    // bad value, false without for an option that is not the bot's.
    bool parse(const std::string& option, const std::string& value, std::string& error);
    static bool isOption(const std::string& option);
    // "full", "random:7", ...
    std::string styleName() const;
};
