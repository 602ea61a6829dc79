/*
 * Plays the help page of the title screen: its three tabs, the card strips they show and the
 * swipes that move them. The test class opens the page through the title's help button, and the
 * tests then reach strips and tabs by node name. Changing the page replaces the shown strip, so a
 * strip pointer taken before the change is not to be used after it. Card contents are compared
 * with enemy and turret tables that the tests load for themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "armature/Armature.h"
#include "data/EnemyData.h"
#include "data/TD_EnemyXml.h"
#include "data/TD_TurretXml.h"
#include "data/TD_Util.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/Label.h"
#include "frontend/FrontEndFixture.h"
#include "frontend/TD_HelpInfoLayer.h"
#include "frontend/TD_HelpTab.h"

namespace {

using engine::Vec2;
using glacis::test::findNode;
using glacis::test::FrontEndTest;

// Help pages are numbered from 1, so page p is found at index p - 1 in both arrays: page 3 is
// specialStrip and specialTab. The two orders must stay the same.
const char* const kStrips[] = {"enemyStrip", "turretStrip", "specialStrip"};
const char* const kTabs[] = {"enemyTab", "turretTab", "specialTab"};

// Counts the nodes of type T in the whole tree under `node`, the node itself included. An empty
// name matches any node of the type; otherwise the name must be equal too.
template <class T>
int countOf(const engine::Node* node, const std::string& name = "")
{
    int count = (dynamic_cast<const T*>(node) && (name.empty() || node->getName() == name)) ? 1 : 0;
    for (const engine::Node* child : node->getChildren()) count += countOf<T>(child, name);
    return count;
}

class Help : public FrontEndTest {
protected:
    void SetUp() override
    {
        // The launch comes first: it sets `menu`, which button() searches.
        FrontEndTest::SetUp();
        tap(button("helpButton"));
        ASSERT_NE(layer("helpLayer"), nullptr);
    }

    TD_HelpInfoLayer* strip(const std::string& name) const { return part<TD_HelpInfoLayer>(name); }
    TD_HelpTab* tab(const std::string& name) const { return part<TD_HelpTab>(name); }
    int stripsShown() const { return countOf<TD_HelpInfoLayer>(layer("helpLayer")); }
    engine::TouchDispatcher& touches() const { return engine::Director::instance().getTouchDispatcher(); }
    // A swipe and the slides after it.
    void swipe(float fromX, float toX)
    {
        drag({fromX, 200}, {toX, 200}, 4);
        advance(40);
    }
};

TEST_F(Help, TabsAreRadioButtonsAndTheShownPageIsNotRebuilt)
{
    EXPECT_EQ(menu->getHelpPage(), 1) << "the enemies open first";
    ASSERT_NE(part<engine::Menu>("titleMenu"), nullptr);
    EXPECT_FALSE(part<engine::Menu>("titleMenu")->isTouchEnabled());
    const int taps[] = {2, 2, 3, 1, 1, 2};
    for (int page : taps) {
        SCOPED_TRACE(kTabs[page - 1]);
        // Null unless the tab about to be tapped belongs to the shown page, so the pointer
        // comparison below runs for the second 2 and the second 1 in `taps` alone.
        TD_HelpInfoLayer* before = strip(kStrips[page - 1]);
        tap(tab(kTabs[page - 1]));
        EXPECT_EQ(menu->getHelpPage(), page);
        EXPECT_EQ(stripsShown(), 1);
        ASSERT_NE(strip(kStrips[page - 1]), nullptr);
        if (before) {
            EXPECT_EQ(strip(kStrips[page - 1]), before) << "the shown page stays as it is";
        }
        for (int other = 1; other <= 3; ++other) {
            ASSERT_NE(tab(kTabs[other - 1]), nullptr) << kTabs[other - 1];
            EXPECT_EQ(tab(kTabs[other - 1])->isSelected(), other == page) << kTabs[other - 1];
        }
    }
}

TEST_F(Help, AFingerSlidingOffTheShownTabKeepsItShownAndOnePageListening)
{
    const Vec2 shown = onScreen(tab("enemyTab"));
    touches().touchBegan(0, shown);
    advance();
    // Moves in height only, leaving the tab while keeping its x, and the touch then ends out there
    // instead of on the button.
    touches().touchMoved(0, {shown.x, 200});
    advance();
    touches().touchEnded(0, {shown.x, 200});
    advance(30);
    ASSERT_NE(tab("enemyTab"), nullptr);
    EXPECT_TRUE(tab("enemyTab")->isSelected());

    tap(tab("turretTab"));
    EXPECT_EQ(stripsShown(), 1);
    EXPECT_EQ(strip("enemyStrip"), nullptr);
    TD_HelpInfoLayer* turrets = strip("turretStrip");
    ASSERT_NE(turrets, nullptr);
    // The new page must take the swipe: 200 points to the left move it by twice as much, to -400.
    swipe(600, 400);
    EXPECT_FLOAT_EQ(turrets->getPositionX(), -400);
}

TEST_F(Help, ALongSwipeSpringsBackToEitherEnd)
{
    TD_HelpInfoLayer* enemies = strip("enemyStrip");
    ASSERT_NE(enemies, nullptr);
    const float w = engine::Director::instance().getVisibleSize().width;
    // The strip's position when its last screen is in view: with a width of 5 * w this is -4 * w
    // plus the end margin.
    const float lastStop = w - enemies->getContentSize().width + TD_HelpInfoLayer::kEndMargin;
    ASSERT_FLOAT_EQ(enemies->getContentSize().width, 5 * w);

    swipe(500, 400);
    EXPECT_FLOAT_EQ(enemies->getPositionX(), -200) << "twice the swipe, inside the range";
    // Each swipe of 600 points asks for 1200 of travel, so four of them would go on from -200 to
    // -5000 if nothing stopped the strip.
    for (int i = 0; i < 4; ++i) swipe(700, 100);
    EXPECT_FLOAT_EQ(enemies->getPositionX(), lastStop);
    swipe(100, 700);
    swipe(100, 700);
    swipe(100, 700);
    swipe(100, 700);
    EXPECT_FLOAT_EQ(enemies->getPositionX(), 0) << "the first card back at the start";
}

TEST_F(Help, TwoFingersDoNotMoveTheStrip)
{
    TD_HelpInfoLayer* enemies = strip("enemyStrip");
    ASSERT_NE(enemies, nullptr);
    // Together, then one after the other with either lifting first.
    touches().touchesBegan({{0, {600, 200}}, {1, {650, 220}}});
    advance();
    touches().touchesMoved({{0, {300, 200}}, {1, {350, 220}}});
    advance();
    touches().touchesEnded({{0, {300, 200}}, {1, {350, 220}}});
    advance(40);
    EXPECT_FLOAT_EQ(enemies->getPositionX(), 0);

    // firstUp is the id of the finger that lifts first and 1 - firstUp the other. Neither finger
    // sends a move here: the distance lies only between where a touch begins and where it ends.
    for (int firstUp : {1, 0}) {
        SCOPED_TRACE(firstUp);
        touches().touchBegan(0, {600, 200});
        advance();
        touches().touchBegan(1, {650, 220});
        advance();
        touches().touchEnded(firstUp, {200, 200});
        advance();
        touches().touchEnded(1 - firstUp, {250, 220});
        advance(40);
        EXPECT_FLOAT_EQ(enemies->getPositionX(), 0);
    }
    // The strip must have forgotten the finger pairs by now: 100 points to the left give -200, as
    // on a fresh page.
    swipe(600, 500);
    EXPECT_FLOAT_EQ(enemies->getPositionX(), -200) << "one finger still swipes";
}

TEST_F(Help, PagesShowEveryEnemyAndTurretWithTheirFiguresAndTexts)
{
    TD_HelpInfoLayer* enemies = strip("enemyStrip");
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(countOf<Armature>(enemies), 13);
    for (const engine::Node* child : enemies->getChildren()) {
        if (dynamic_cast<const Armature*>(child)) {
            EXPECT_TRUE(child->isRunning()) << "its figure moves with the page";
        }
    }
    EXPECT_EQ(countOf<engine::Sprite>(enemies, "helpLock"), 2) << "cards 14 and 15";

    tap(tab("turretTab"));
    TD_HelpInfoLayer* turrets = strip("turretStrip");
    ASSERT_NE(turrets, nullptr);
    // There is no kind 102 in the list. Ten kinds on 15 cards leave five locks, and three levels
    // each give 30 figures.
    const int kinds[] = {101, 103, 104, 105, 106, 107, 108, 109, 110, 111};
    EXPECT_EQ(countOf<Armature>(turrets), 3 * static_cast<int>(std::size(kinds))) << "three levels each";
    EXPECT_EQ(countOf<engine::Sprite>(turrets, "helpLock"), 15 - static_cast<int>(std::size(kinds)));
    engine::RefPtr<TD_TurretXml> table(TD_TurretXml::create());
    table->loadXml();
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        const engine::Node* card = findNode(turrets, "turretCard" + std::to_string(kind));
        ASSERT_NE(card, nullptr);
        std::vector<std::string> texts;
        collectLabels(card, texts);
        std::string help = table->getTurretData(kind)->helpText;
        // The table's text is GBK while the labels hold UTF-8, so it is converted in place before
        // the comparison.
        TD_Util::GBKToUTF8(help);
        ASSERT_FALSE(help.empty());
        EXPECT_EQ(texts, std::vector<std::string>{help}) << "the turret table's help cell";
    }

    tap(tab("specialTab"));
    ASSERT_NE(strip("specialStrip"), nullptr);
    // No name is given, so sprites at any depth count: seven in all, one for each screen's width
    // of the strip.
    EXPECT_EQ(countOf<engine::Sprite>(strip("specialStrip")), 7);
    EXPECT_FLOAT_EQ(strip("specialStrip")->getContentSize().width,
                    7 * engine::Director::instance().getVisibleSize().width);
}

// A turret card's ruled panel holds five lines of its help text; a sixth ran over the frame.
TEST_F(Help, EveryTurretsHelpTextFitsTheRuledPanelOfItsCard)
{
    tap(tab("turretTab"));
    TD_HelpInfoLayer* turrets = strip("turretStrip");
    ASSERT_NE(turrets, nullptr);
    engine::RefPtr<TD_TurretXml> table(TD_TurretXml::create());
    table->loadXml();
    // Built from the first card's label and reused for the others, so the limit is the height of
    // five lines in that card's font and width.
    engine::RefPtr<engine::Label> fiveLines;
    int cards = 0;
    for (int kind : {101, 103, 104, 105, 106, 107, 108, 109, 110, 111}) {
        SCOPED_TRACE(kind);
        const auto* label = findNode<engine::Label>(turrets, "turretHelp" + std::to_string(kind));
        ASSERT_NE(label, nullptr);
        // The same text, font and width with the height left to the text.
        engine::RefPtr<engine::Label> natural(engine::Label::create(
            label->getString(), label->getFontName(), label->getFontSize(), {label->getDimensions().width, 0},
            label->getHorizontalAlignment()));
        if (!fiveLines) {
            fiveLines = engine::RefPtr<engine::Label>(engine::Label::create("A\nB\nC\nD\nE", label->getFontName(),
                                                                            label->getFontSize(),
                                                                            {label->getDimensions().width, 0},
                                                                            label->getHorizontalAlignment()));
        }
        EXPECT_LE(natural->getContentSize().height, fiveLines->getContentSize().height) << label->getString();
        ++cards;
    }
    EXPECT_EQ(cards, 10);
}

// Card k, counted from the left, is the enemy table's k-th kind: its three texts and its figure.
TEST_F(Help, EachEnemyCardShowsItsOwnEnemy)
{
    TD_HelpInfoLayer* enemies = strip("enemyStrip");
    ASSERT_NE(enemies, nullptr);
    // Figures are children of the strip beside the cards, not inside them, so the two kinds are
    // gathered apart and paired by position later.
    std::vector<const engine::Sprite*> cards;
    std::vector<const Armature*> figures;
    for (const engine::Node* child : enemies->getChildren()) {
        if (auto* figure = dynamic_cast<const Armature*>(child)) figures.push_back(figure);
        else if (auto* card = dynamic_cast<const engine::Sprite*>(child)) cards.push_back(card);
    }
    // Child order is not relied on; sorting by x makes index i the card at place i + 1 from the
    // left.
    std::sort(cards.begin(), cards.end(),
              [](const engine::Sprite* a, const engine::Sprite* b) { return a->getPositionX() < b->getPositionX(); });
    ASSERT_EQ(cards.size(), 15u);
    engine::RefPtr<TD_EnemyXml> table(TD_EnemyXml::create());
    table->loadXml();
    const std::vector<int> ids = table->getEnemyIds();
    ASSERT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // Ids run from 1 to 13, so the loop ends before the last two of the 15 cards, which have no
    // enemy to compare.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        SCOPED_TRACE("enemy " + std::to_string(id));
        const engine::Sprite* card = cards[i];
        const EnemyData* record = table->getEnemyData(id);
        ASSERT_NE(record, nullptr);
        ASSERT_FALSE(record->text1.empty());
        std::vector<std::string> expected{record->text1, record->text2, record->text3};
        for (std::string& text : expected) TD_Util::GBKToUTF8(text);
        std::vector<std::string> texts;
        collectLabels(card, texts);
        EXPECT_EQ(texts, expected);
        // Its figure stands on the card, just left of its middle.
        auto figure = std::find_if(figures.begin(), figures.end(), [&](const Armature* each) {
            // The figure's place is read from its display node; a card at x 400 needs one at
            // exactly 395.
            return each->getDisplay() && each->getDisplay()->getPositionX() == card->getPositionX() - 5;
        });
        ASSERT_NE(figure, figures.end());
        EXPECT_EQ((*figure)->getName(), "tuzi" + std::to_string(id));
    }
}

TEST_F(Help, CloseLeavesTheTitleUsableAndReopensOnTheEnemies)
{
    // Leaves page 3 shown, so that opening on page 1 afterwards proves the last choice is not
    // remembered.
    tap(tab("specialTab"));
    tap(button("helpClose"));
    EXPECT_EQ(layer("helpLayer"), nullptr);
    EXPECT_EQ(menu->getHelpPage(), 0);
    ASSERT_NE(part<engine::Menu>("titleMenu"), nullptr);
    EXPECT_TRUE(part<engine::Menu>("titleMenu")->isTouchEnabled());
    tap(button("helpButton"));
    EXPECT_EQ(menu->getHelpPage(), 1);
    EXPECT_NE(strip("enemyStrip"), nullptr);
    ASSERT_NE(tab("enemyTab"), nullptr);
    EXPECT_TRUE(tab("enemyTab")->isSelected());
}

}  // namespace
