#pragma once
// The two-knob volume slider menu of the option pages. A finger that begins on a knob (tag 1:
// sound effects, tag 2: music) drags it along the bars' 220-point travel; the volume follows
// the finger at once and is stored in the front-end layer, so every option page shows the same
// two values.
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"

class TD_CustomBtn;
class TD_MainMenu;

class OptionMenu : public engine::Menu {
public:
    static constexpr float kTravelLeft = -74;
    static constexpr float kTravelRight = 146;
    static constexpr int kMaxVolume = 100;

    // What an option page is made of; the caller adds `content` and may put more buttons into
    // `buttons`, the row under the sliders, at `buttonsY`.
    struct Page {
        engine::Layer* content;
        engine::Menu* buttons;
        float buttonsY;
    };

    static OptionMenu* create();

    // The bars belong to the page, not to the menu.
    void setSoundBar(engine::Sprite* bar) { soundBar = bar; }
    void setMusicBar(engine::Sprite* bar) { musicBar = bar; }
    // Where the chosen volumes are kept (the front end, which outlives every option page); none
    // keeps them only in the player.
    void setVolumes(TD_MainMenu* keeper) { volumes = keeper; }
    // Needs the sound bar first: unitWidth = its content width / max. A max below 1 or a bar
    // without width leaves unitWidth 0, which stops the slider from changing any volume.
    void setMaxValue(int max);
    float getUnitWidth() const { return unitWidth; }
    void updateSpriteBar() {}

    // Cuts the bar to the filled part of a slider at `value`.
    void cutBar(engine::Sprite* bar, int value) const;
    // The option page as both the front end and the stage show it: the board at the screen's
    // centre, the two bars with the sliders over them at the volumes `keeper` holds (half way
    // without one, and then the slider keeps what it sets to itself), and `ok`, when there is
    // one, in the middle of the row under them.
    static Page createPage(TD_MainMenu* keeper, TD_CustomBtn* ok);

    void touchMoved(engine::Touch* touch) override;

private:
    // The two volume bars on `page` (a screen of w × h) and the slider menu over them, its knobs at
    // the volumes, placed at the screen's centre.
    static OptionMenu* createSliders(engine::Node* page, float w, float h, int soundVolume, int musicVolume);

    engine::Sprite* soundBar = nullptr;
    engine::Sprite* musicBar = nullptr;
    TD_MainMenu* volumes = nullptr;
    int maxValue = 0;
    float unitWidth = 0;
};
