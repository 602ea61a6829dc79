/*
 * Runs the help overlay: opens it, switches between its three pages and takes it down again.
 * Opening builds the frame, then passes the enemy tab to the tab handler, which clears the page on
 * show, builds the chosen one and records its number. Each build makes a strip, fills it with
 * cards and hands it on to be sized, attached and faded in. Figures have to leave a strip before
 * the strip leaves the overlay, so both ways of closing go through the strips first. Without a
 * game layer the enemy and turret pages get no strip.
 */
#include "frontend/TD_HelpPages.h"

#include <string>

#include "armature/Tween.h"
#include "battlefield/TD_GameMain.h"
#include "data/EnemyData.h"
#include "data/TD_Animation.h"
#include "data/TD_CustomBtn.h"
#include "data/TD_EnemyXml.h"
#include "data/TD_ResManage.h"
#include "data/TD_Screen.h"
#include "data/TD_TurretXml.h"
#include "data/TD_Util.h"
#include "data/TurretData.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "frontend/TD_HelpInfoLayer.h"
#include "frontend/TD_HelpTab.h"
#include "frontend/TD_MainMenu.h"

namespace {

// Slots on the enemy strip and on the turret strip alike; those the table does not fill get a
// locked card.
constexpr int kCardCount = 15;
constexpr int kSpecialPictures = 7;
constexpr float kCardGap = 23;
constexpr float kCardMargin = 33;
constexpr float kStripHeight = 328;
constexpr float kFadeTime = 0.4f;
constexpr const char* kFont = "arial";
constexpr float kFontSize = 14;
constexpr engine::Color3B kCardText{150, 44, 28};

// The x of card `index` (from 0) on a strip.
float cardX(int index, float cardWidth)
{
    // The first card's left edge is kCardMargin from the strip's start, and neighbours are
    // kCardGap apart. With cards 200 wide, card 0 is centred at 100 + 33 = 133 and card 1 at 223 +
    // 133 = 356.
    return static_cast<float>(index) * (cardWidth + kCardGap) + cardWidth / 2 + kCardMargin;
}

// Null when the picture does not load. The caller has then usually counted the index already, so
// that slot stays blank and the later cards keep their places.
engine::Sprite* addCard(engine::Node* strip, const char* picture, int index, float y)
{
    engine::Sprite* card = engine::Sprite::create(picture);
    if (!card) return nullptr;
    card->setPosition(cardX(index, card->getContentSize().width), y);
    strip->addChild(card);
    return card;
}

// Accepts the null that addCard may return. The position is in the card's own coordinates, because
// the lock becomes its child.
void addLock(engine::Sprite* card, engine::Vec2 position)
{
    engine::Sprite* lock = engine::Sprite::create("ui/help_lock.png");
    if (!card || !lock) return;
    lock->setName("helpLock");
    lock->setPosition(position);
    card->addChild(lock);
}

// `anchorY` 1 hangs a text that may wrap from its first line, so it grows down the card's rules.
engine::Label* addText(engine::Node* card, std::string text, engine::Size box, engine::TextAlignment alignment,
                       engine::Vec2 position, float anchorY = 0.5f)
{
    // The conversion works in place, which is why `text` is taken by value: the table's record
    // keeps its own bytes.
    TD_Util::GBKToUTF8(text);
    engine::Label* label = engine::Label::create(text, kFont, kFontSize, box, alignment);
    if (!label) return nullptr;
    label->setColor(kCardText);
    label->setAnchorPoint({0.5f, anchorY});
    label->setPosition(position);
    card->addChild(label);
    return label;
}

// A figure's pictures stand where the card wants them.
void placeFigure(Armature* figure, engine::Vec2 position)
{
    if (engine::Node* display = figure ? figure->getDisplay() : nullptr) display->setPosition(position);
}

}  // namespace

TD_HelpPages* TD_HelpPages::create(TD_MainMenu* frontEnd)
{
    return engine::createAutoreleased<TD_HelpPages>(frontEnd);
}

// For when the front end drops all its nodes: the strips are removed here, but the overlay is just
// forgotten and its removal is left to the caller. The title menu is not woken either, as it goes
// with the other nodes.
void TD_HelpPages::clearData()
{
    // The strips let go of their figures before the pages go.
    clearEnemyInfo();
    clearTurretInfo();
    clearTeshuInfo();
    helpLayer = nullptr;
    enemyTab = turretTab = specialTab = nullptr;
    helpPage = 0;
}

void TD_HelpPages::helpGameEvent(engine::Ref*)
{
    if (helpLayer) return;
    // Paired with the call at the end of helpCloseEvent; a new way of closing the overlay has to
    // switch the title menu on again too.
    frontEnd->setTitleInteractive(false);
    helpLayer = TD_Screen::createOverlay();
    helpLayer->setName("helpLayer");
    const engine::Size size = TD_Screen::visibleSize();
    const engine::Vec2 origin = TD_Screen::visibleOrigin();
    engine::Sprite* titleBar = engine::Sprite::create("ui/help_title_bar.png");
    if (titleBar) titleBar->setPosition(origin.x + size.width / 2, size.height - titleBar->getContentSize().height / 2);

    engine::Menu* tabs = engine::Menu::create();
    tabs->setName("helpMenu");
    enemyTab = TD_HelpTab::create("ui/tuzi_btn.png", "ui/tuzi_btn_press.png", this, &TD_HelpPages::showInfoEvent);
    turretTab = TD_HelpTab::create("ui/turret_btn.png", "ui/turret_btn_press.png", this, &TD_HelpPages::showInfoEvent);
    specialTab = TD_HelpTab::create("ui/teshu_btn.png", "ui/teshu_btn_press.png", this, &TD_HelpPages::showInfoEvent);
    // Menu coordinates count from the screen's centre, so the tabs sit 180 apart around the
    // middle. The close button below uses the same origin: with a screen of 800 × 480 and a button
    // of 60 × 60 it lands at (-370, 210), the top left corner.
    const struct {
        TD_HelpTab* tab;
        const char* name;
        float x;
    } placed[] = {{enemyTab, "enemyTab", -180}, {turretTab, "turretTab", 0}, {specialTab, "specialTab", 180}};
    for (const auto& each : placed) {
        if (!each.tab) continue;
        each.tab->setName(each.name);
        each.tab->setPosition(each.x, 202);
        tabs->addChild(each.tab);
    }
    TD_CustomBtn* close = TD_CustomBtn::create("ui/main_menu_btn.png", "ui/main_menu_btn_press.png", this,
                                               &TD_HelpPages::helpCloseEvent);
    if (close) {
        close->setName("helpClose");
        const engine::Size button = close->getContentSize();
        close->setPosition(-size.width / 2 + button.width / 2, size.height / 2 - button.height / 2);
        tabs->addChild(close);
    }

    if (titleBar) helpLayer->addChild(titleBar);
    // Goes through the tab handler so that page, tab picture and helpPage agree from the start. It
    // runs before the tabs are added to the overlay, so the strip lies beneath them and above the
    // title bar.
    showInfoEvent(enemyTab);
    if (titleBar) TD_Animation::fadeIn(titleBar, this, kFadeTime, nullptr, nullptr);
    TD_Animation::fadeIn(tabs, this, kFadeTime, nullptr, nullptr);
    helpLayer->addChild(tabs);
    frontEnd->addChild(helpLayer);
}

// Finds the page number by comparing the sender with the three tabs; a sender that is none of
// them, null included, changes nothing. The old page is cleared before the new one is built, so
// the two strips do not exist side by side.
void TD_HelpPages::showInfoEvent(engine::Ref* sender)
{
    TD_HelpTab* tabs[] = {enemyTab, turretTab, specialTab};
    int page = 0;
    for (int i = 0; i < 3; ++i) {
        if (tabs[i] && static_cast<engine::Ref*>(tabs[i]) == sender) page = i + 1;
    }
    if (page == 0) return;
    if (page != helpPage) {
        if (helpPage != 0) {
            if (TD_HelpTab* shown = tabs[helpPage - 1]) shown->setShown(false);
            clearHelpPage(helpPage);
        }
        buildHelpPage(page);
        helpPage = page;
    }
    // Reached by a tap on the tab already shown as well: the page is not rebuilt, the tab is just
    // marked again. The pointer cannot be null here, since `page` was set from a tab that matched.
    tabs[page - 1]->setShown(true);
}

void TD_HelpPages::buildHelpPage(int page)
{
    switch (page) {
    case 1: showEnemyInfo(); break;
    case 2: showTurretInfo(); break;
    case 3: showTeshuInfo(); break;
    default: break;
    }
}

void TD_HelpPages::clearHelpPage(int page)
{
    switch (page) {
    case 1: clearEnemyInfo(); break;
    case 2: clearTurretInfo(); break;
    case 3: clearTeshuInfo(); break;
    default: break;
    }
}

// The strip starts at the left edge of the visible area, 50 points below its middle, which leaves
// room for the tabs above. It is not attached yet; showStrip does that once the cards are on it.
TD_HelpInfoLayer* TD_HelpPages::createStrip()
{
    TD_HelpInfoLayer* strip = TD_HelpInfoLayer::create();
    const engine::Vec2 origin = TD_Screen::visibleOrigin();
    strip->setAnchorPoint({0, 0.5f});
    strip->setPosition(origin.x, origin.y + TD_Screen::visibleSize().height / 2 - 50);
    return strip;
}

// Needs an open overlay, which each page builder checks before it makes a strip. The width is a
// whole number of screens: 5 on a screen 800 wide gives 4000.
void TD_HelpPages::showStrip(TD_HelpInfoLayer* strip, int screens)
{
    strip->setContentSize({static_cast<float>(screens) * TD_Screen::visibleSize().width, kStripHeight});
    helpLayer->addChild(strip);
    TD_Animation::fadeIn(strip, this, kFadeTime, nullptr, nullptr);
}

// Takes the pointer by reference so that the page's field becomes null with the strip; a second
// call then does nothing. The figures go first because their pictures are drawn by a batch that is
// a child of the strip and leaves with it.
void TD_HelpPages::clearStrip(TD_HelpInfoLayer*& strip)
{
    if (!strip) return;
    strip->clearEnemyData();
    strip->clearTurretData();
    strip->removeFromParent(true);
    strip = nullptr;
}

// Starts by clearing its own strip, so a repeated call replaces the page instead of stacking a
// second one. Without an overlay or the game's resources the field stays null and nothing is
// shown.
void TD_HelpPages::showEnemyInfo()
{
    clearStrip(enemyStrip);
    TD_ResManage* resources = game ? game->getResources() : nullptr;
    if (!helpLayer || !resources) return;
    enemyStrip = createStrip();
    enemyStrip->setName("enemyStrip");
    engine::RefPtr<TD_EnemyXml> table(TD_EnemyXml::create());
    table->loadXml();
    // One batch draws the pictures of all the figures on this strip; its order of 100 puts them
    // over the boards. If it does not load, the cards still appear with their texts but without
    // figures.
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("ani/dr.png");
    if (batch) enemyStrip->addChild(batch, 100);

    // Every kind of the table in its order, then locked cards to the end.
    int card = 0;
    for (int id : table->getEnemyIds()) {
        if (card >= kCardCount) break;
        const EnemyData* enemy = table->getEnemyData(id);
        engine::Sprite* board = addCard(enemyStrip, "ui/help_info_board.png", card++, 0);
        if (!board) continue;
        board->setName("enemyCard" + std::to_string(id));
        // Centred on the card's rules: name, numbers, then the story hanging below them.
        addText(board, enemy->text1, {190, 0}, engine::TextAlignment::Center, {115, 160});
        addText(board, enemy->text2, {206, 0}, engine::TextAlignment::Center, {115, 134});
        addText(board, enemy->text3, {190, 0}, engine::TextAlignment::Center, {115, 110}, 1);
        if (!batch) continue;
        Armature* figure = resources->createEnemy(id, batch);
        // The batch lies on the strip, so the figure is placed in strip coordinates, not the
        // board's: a board at (133, 0) puts it at (128, 50).
        placeFigure(figure, {board->getPositionX() - 5, board->getPositionY() + 50});
        enemyStrip->addEnemy(figure);
    }
    // `card` continues from the table's last slot: after 12 kinds, the slots 12, 13 and 14 are
    // locked.
    for (; card < kCardCount; ++card) addLock(addCard(enemyStrip, "ui/help_info_board.png", card, 0), {115, 240});
    showStrip(enemyStrip, 5);
}

// Differs from the enemy page in its order: the level 1 figure is made before the card, so a kind
// without a figure uses up no slot. Without a batch no figure can be made, and all the slots are
// locked.
void TD_HelpPages::showTurretInfo()
{
    clearStrip(turretStrip);
    TD_ResManage* resources = game ? game->getResources() : nullptr;
    if (!helpLayer || !resources) return;
    turretStrip = createStrip();
    turretStrip->setName("turretStrip");
    engine::RefPtr<TD_TurretXml> table(TD_TurretXml::create());
    table->loadXml();
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("ani/pt.png");
    if (batch) turretStrip->addChild(batch, 100);

    // Every turret kind of the table in the table's order, then locked cards to the end.
    int card = 0;
    // The shovel's record has no figure and so no card.
    for (int id : table->getTurretIds()) {
        if (card >= kCardCount || !batch) break;
        const TurretData* turret = table->getTurretData(id);
        Armature* first = turret ? resources->createPT(id, 1, batch) : nullptr;
        if (!first) continue;
        engine::Sprite* board = addCard(turretStrip, "ui/help_info_turret_board.png", card++, 30);
        if (!board) {
            // The figure was already made in the batch; with no board to stand on it has to be
            // taken out here, since it never reaches the strip's list.
            first->remove();
            continue;
        }
        board->setName("turretCard" + std::to_string(id));
        engine::Label* help = addText(board, turret->helpText, {190, 130}, engine::TextAlignment::Left, {112, 60});
        if (help) help->setName("turretHelp" + std::to_string(id));
        const float x = board->getPositionX(), y = board->getPositionY() + 50;
        placeFigure(first, {x - 55, y});
        turretStrip->addTurret(first);
        for (int level = 2; level <= TurretData::kTopLevel; ++level) {
            Armature* figure = resources->createPT(id, level, batch);
            // The levels stand 50 apart from left to right: level 1 at x - 55, level 2 at x - 5,
            // level 3 at x + 45.
            placeFigure(figure, {x - 55 + 50 * static_cast<float>(level - 1), y});
            turretStrip->addTurret(figure);
        }
    }
    for (; card < kCardCount; ++card)
        addLock(addCard(turretStrip, "ui/help_info_turret_board.png", card, 30), {115, 200});
    showStrip(turretStrip, 5);
}

// Needs no game layer, as its cards are plain pictures, numbered from 1 in their file names. The
// strip gets one screen of width for each picture.
void TD_HelpPages::showTeshuInfo()
{
    clearStrip(specialStrip);
    if (!helpLayer) return;
    specialStrip = createStrip();
    specialStrip->setName("specialStrip");
    for (int i = 0; i < kSpecialPictures; ++i) {
        addCard(specialStrip, ("ui/help" + std::to_string(i + 1) + ".png").c_str(), i, 30);
    }
    showStrip(specialStrip, kSpecialPictures);
}

void TD_HelpPages::clearEnemyInfo()
{
    clearStrip(enemyStrip);
}

void TD_HelpPages::clearTurretInfo()
{
    clearStrip(turretStrip);
}

void TD_HelpPages::clearTeshuInfo()
{
    clearStrip(specialStrip);
}

// Closes the overlay from its own button. Unlike clearData it also removes the overlay node,
// because the rest of the front end stays on screen.
void TD_HelpPages::helpCloseEvent(engine::Ref*)
{
    if (!helpLayer) return;
    clearEnemyInfo();
    clearTurretInfo();
    clearTeshuInfo();
    helpLayer->removeFromParent(true);
    helpLayer = nullptr;
    enemyTab = turretTab = specialTab = nullptr;
    // Without this reset the next opening would take the enemy page for the one already shown, and
    // showInfoEvent would skip building it.
    helpPage = 0;
    Tween::removePoolObject();
    frontEnd->setTitleInteractive(true);
}
