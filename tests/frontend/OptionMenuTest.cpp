/*
 * Builds option pages straight through OptionMenu::createPage, without opening one from the title,
 * and checks where the knobs, the filled bars and the OK row land. The fixture's front-end layer
 * serves as the volume keeper: its volumes are set first, then it is either passed to the page or
 * withheld. Expected places are worked out from the slider's own unit width, not from fixed
 * coordinates.
 */
#include "frontend/OptionMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/TD_CustomBtn.h"
#include "engine/base/RefPtr.h"
#include "frontend/FrontEndFixture.h"

namespace {

using glacis::test::findNode;
using glacis::test::FrontEndTest;

// The page both option pages are made of: the knobs and the filled bars stand at the volumes the
// front end keeps, or half way when there is no keeper, and OK sits in the middle under them.
TEST_F(FrontEndTest, AnOptionPageShowsTheKeptVolumesOrHalfWayWithoutAKeeper)
{
    struct Case {
        bool keeper;
        int sound, music;
        int shownSound, shownMusic;
    };
    // The first row stores 0 and 100 but passes no keeper, so a page that still got at the stored
    // volumes would fail to show 50 and 50.
    const Case cases[] = {
        {false, 0, 100, 50, 50},
        {true, 0, 100, 0, 100},
        {true, 30, 70, 30, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sound) + "/" + std::to_string(c.music) + (c.keeper ? " kept" : " no keeper"));
        menu->setSoundVolume(c.sound);
        menu->setMusicVolume(c.music);
        TD_CustomBtn* ok = TD_CustomBtn::create("ui/o_ok.png", "");
        ASSERT_NE(ok, nullptr);
        const OptionMenu::Page page = OptionMenu::createPage(c.keeper ? menu : nullptr, ok);
        engine::RefPtr<engine::Layer> content(page.content);

        auto* sliders = findNode<OptionMenu>(page.content, "sliders");
        ASSERT_NE(sliders, nullptr);
        const float unit = sliders->getUnitWidth();
        ASSERT_GT(unit, 0);
        struct Shown {
            int tag;
            const char* bar;
            int value;
        };
        // Starts far above the screen so that the first knob replaces it; the row check below then
        // compares with the lower of the two knobs.
        float lowestKnob = 1e9f;
        for (const Shown& each : {Shown{1, "soundBar", c.shownSound}, Shown{2, "musicBar", c.shownMusic}}) {
            engine::Node* knob = sliders->getChildByTag(each.tag);
            ASSERT_NE(knob, nullptr);
            // Value 0 puts the knob at kTravelLeft itself, value 30 thirty units to the right of
            // it.
            EXPECT_FLOAT_EQ(knob->getPositionX(), static_cast<float>(each.value) * unit + OptionMenu::kTravelLeft);
            lowestKnob = std::min(lowestKnob, sliders->convertToWorldSpace(knob->getPosition()).y);
            auto* bar = findNode<engine::Sprite>(page.content, each.bar);
            ASSERT_NE(bar, nullptr);
            EXPECT_NEAR(bar->getTextureRect().size.width, static_cast<float>(each.value) * unit, 1e-3);
        }
        EXPECT_EQ(ok->getParent(), page.buttons);
        EXPECT_EQ(page.buttons->getParent(), page.content);
        EXPECT_FLOAT_EQ(ok->getPositionX(), 0);
        EXPECT_FLOAT_EQ(ok->getPositionY(), page.buttonsY);
        EXPECT_LT(page.buttons->convertToWorldSpace(ok->getPosition()).y, lowestKnob)
            << "the row stands under the sliders";
    }
}

}  // namespace
