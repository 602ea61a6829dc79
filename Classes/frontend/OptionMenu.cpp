/*
 * Builds the options page and turns knob drags into volumes. createPage lays out the board, the
 * sliders and the OK button; createSliders places two bars on the page and two knobs in an
 * OptionMenu centred over it. A drag becomes a whole step along the bar, which goes to the keeper
 * of the volumes, to the audio player and to the visible width of the bar. Bars and knobs share
 * one unit width, so a bar ends where its knob stands.
 */
#include "frontend/OptionMenu.h"

#include <algorithm>
#include <tuple>

#include "data/TD_CustomBtn.h"
#include "data/TD_Screen.h"
#include "data/TD_SoundManage.h"
#include "frontend/TD_MainMenu.h"

OptionMenu* OptionMenu::create()
{
    return engine::createAutoreleased<OptionMenu>();
}

void OptionMenu::setMaxValue(int max)
{
    maxValue = max;
    const float width = soundBar ? soundBar->getContentSize().width : 0;
    // Points per volume step: a bar 200 wide with a maximum of 100 gives 2. The width comes from
    // the sound bar, so that bar must be set first. Without a bar or a positive maximum the unit
    // is 0, and touchMoved then moves the knob without changing a volume.
    unitWidth = max >= 1 && width > 0 ? width / static_cast<float>(max) : 0;
}

void OptionMenu::cutBar(engine::Sprite* bar, int value) const
{
    if (!bar) return;
    // Only the width changes, so the bar is cut at its right end and not squeezed.
    engine::Rect rect = bar->getTextureRect();
    rect.size.width = static_cast<float>(value) * unitWidth;
    bar->setTextureRect(rect);
}

void OptionMenu::touchMoved(engine::Touch* touch)
{
    // The knob stays selected however far the finger strays from it, so the engine menu's own
    // re-selection is not wanted here.
    engine::MenuItem* knob = getSelectedItem();
    if (!knob || !getParent()) return;
    const float w = TD_Screen::visibleSize().width;
    // Knob positions count from the middle of the page, hence the subtraction of half the width.
    const float x = std::clamp(getParent()->convertToNodeSpace(touch->getLocation()).x - w / 2, kTravelLeft,
                               kTravelRight);
    if (unitWidth > 0) {
        // With a unit of 2, a knob 51 points right of kTravelLeft gives 25.5, cut to step 25:
        // volume 0.25 and a bar 50 wide. The upper clamp matters when the travel is longer than
        // the bar.
        const int value = std::clamp(static_cast<int>((x - kTravelLeft) / unitWidth), 0, maxValue);
        const float volume = static_cast<float>(value) / 100.0f;
        engine::Sprite* bar = nullptr;
        // The tags are those createSliders gives the knobs. With another tag the bar stays null,
        // which cutBar ignores.
        if (knob->getTag() == 1) {
            if (volumes) volumes->setSoundVolume(value);
            TD_SoundManage::setSoundVolume(volume);
            bar = soundBar;
        } else if (knob->getTag() == 2) {
            if (volumes) volumes->setMusicVolume(value);
            TD_SoundManage::setMusicVolume(volume);
            bar = musicBar;
        }
        cutBar(bar, value);
    }
    knob->setPositionX(x);
}

OptionMenu::Page OptionMenu::createPage(TD_MainMenu* keeper, TD_CustomBtn* ok)
{
    const engine::Size size = TD_Screen::visibleSize();
    auto* content = engine::Layer::create();
    engine::Sprite* board = engine::Sprite::create("ui/o_bg.png");
    if (board) {
        board->setPosition(TD_Screen::visibleCentre());
        content->addChild(board);
    }
    // Without a keeper both sliders start at half, and later drags reach only the audio player.
    const int soundVolume = keeper ? keeper->getSoundVolume() : kMaxVolume / 2;
    const int musicVolume = keeper ? keeper->getMusicVolume() : kMaxVolume / 2;
    OptionMenu* sliders = createSliders(content, size.width, size.height, soundVolume, musicVolume);
    sliders->setVolumes(keeper);
    content->addChild(sliders);

    auto* buttons = engine::Menu::create();
    const float boardHeight = board ? board->getContentSize().height : 0;
    // Measured from the menu's own position: a board 600 high and a button 50 high give 300 - 200
    // - 38 = 62. The value also goes back to the caller in the Page.
    const float buttonsY = ok ? boardHeight / 2 - 4 * ok->getContentSize().height - 38 : 0;
    if (ok) {
        ok->setPosition(0, buttonsY);
        buttons->addChild(ok);
    }
    content->addChild(buttons);
    return {content, buttons, buttonsY};
}

OptionMenu* OptionMenu::createSliders(engine::Node* page, float w, float h, int soundVolume, int musicVolume)
{
    engine::Sprite* soundBar = engine::Sprite::create("ui/option_sound_bar.png");
    engine::Sprite* musicBar = engine::Sprite::create("ui/option_sound_bar.png");
    for (auto [bar, y, name] :
         {std::tuple{soundBar, h / 2 - 32, "soundBar"}, std::tuple{musicBar, h / 2 + 48, "musicBar"}}) {
        if (!bar) continue;
        bar->setName(name);
        // Anchored at the left edge, the bar keeps its left end in place while cutBar changes its
        // width.
        bar->setAnchorPoint({0, 0.5f});
        bar->setPosition(w / 2 - 74, y);
        page->addChild(bar);
    }
    OptionMenu* sliders = OptionMenu::create();
    sliders->setName("sliders");
    const engine::Vec2 origin = TD_Screen::visibleOrigin();
    sliders->setPosition(origin.x + w / 2, origin.y + h / 2);
    sliders->setSoundBar(soundBar);
    sliders->setMusicBar(musicBar);
    // Must follow setSoundBar, whose width it divides, and come before the unit is read for the
    // knobs.
    sliders->setMaxValue(kMaxVolume);
    const float unit = sliders->getUnitWidth();
    struct Knob {
        int tag;
        int volume;
        float y;
        engine::Sprite* bar;
        const char* name;
    };
    for (const Knob& knob : {Knob{1, soundVolume, h / 2 - 270, soundBar, "soundKnob"},
                             Knob{2, musicVolume, h / 2 - 190, musicBar, "musicKnob"}}) {
        if (TD_CustomBtn* item = TD_CustomBtn::create("ui/option_sound_btn.png", "ui/option_sound_btn.png")) {
            item->setTag(knob.tag);
            item->setName(knob.name);
            // The -74 matches the left end of the bars: volume 50 with a unit of 2 puts the knob
            // at 26, which is 100 points along its bar.
            item->setPosition(static_cast<float>(knob.volume) * unit - 74, knob.y);
            sliders->addChild(item);
        }
        sliders->cutBar(knob.bar, knob.volume);
    }
    return sliders;
}
