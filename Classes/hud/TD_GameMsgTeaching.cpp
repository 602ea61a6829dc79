// The message overlay's guidance: the tutorial of the first stage, the new-turret notice and the
// shovel tip of stage 1-5.
#include <algorithm>
#include <string>

#include "battlefield/TD_GameMain.h"
#include "battlefield/TD_GameMap.h"
#include "data/TD_Animation.h"
#include "data/TD_DataManage.h"
#include "data/TD_Screen.h"
#include "data/TD_SoundManage.h"
#include "data/TD_TurretXml.h"
#include "data/TD_Util.h"
#include "data/TurretData.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "hud/TD_GameMenu.h"
#include "hud/TD_GameMsg.h"
#include "turrets/TD_BuildMenu.h"
#include "turrets/TD_TurretKinds.h"

namespace {
constexpr float kCaptionSeconds = 0.2f;
constexpr float kHandSeconds = 0.2f;
constexpr float kBounceSeconds = 0.8f;
constexpr int kShovelTipChapter = 1;
constexpr int kShovelTipStage = 5;
// The hand picture points up and to the left: its fingertip sits this far in from its top-left
// corner.
constexpr float kFingertipInset = 4;
// Below a target at the screen's bottom edge the hand may hang off screen this far.
constexpr float kHandBelowEdge = 24;
// Between the shovel tip's hand and its caption.
constexpr float kShovelTipGap = 4;
const engine::Color3B kNoticeText{150, 44, 28};

// Passes on a null game or a missing build menu as null, which the tutorial steps test before they
// aim the hand.
TD_BuildMenu* buildMenu(const TD_GameMain* game)
{
    return game ? game->getBuildMenu() : nullptr;
}

// The shovel has its picture named here; other ids take it from their turret kind. Null for an
// unknown id, and showNewTurret then leaves the icon out.
const char* iconOf(int id)
{
    if (id == TD_TurretKinds::kShovelKind) return "ui/tieQiao.png";
    const TD_TurretKind* kind = TD_TurretKinds::find(id);
    return kind ? kind->icon : nullptr;
}
}  // namespace

// Sets both the flag and the step, so either query reports a finished tutorial. The stored mark is
// written in showTeaching instead.
void TD_GameMsg::skipTeaching()
{
    teachingDone = true;
    teachingStep = kTeachDoneStep;
}

// Caption, marker and hand are all children of teachLayer, so one switch covers them. The layer is
// null before step 1 and after the end step, and the call then does nothing.
void TD_GameMsg::setTeachingVisible(bool on)
{
    if (teachLayer) teachLayer->setVisible(on);
}

// --- tutorial ---

float TD_GameMsg::captionDrop() const
{
    // The caption comes to rest under the HUD's bar, which keeps the gold and the buttons in view.
    TD_GameMain* gameMain = game;
    TD_GameMenu* hud = gameMain ? gameMain->getGameMenu() : nullptr;
    // teachCaption must be set; both callers see to that. For a caption 60 high and a bar of 50
    // the drop is 110: its centre goes from 30 above the screen's top to 80 below it, which leaves
    // its upper edge right under the bar.
    return teachCaption->getContentSize().height + (hud ? hud->getBarHeight() : 0);
}

void TD_GameMsg::enterCaption(const char* picture)
{
    // Assigned before the move is set up, because captionDrop measures this sprite.
    teachCaption = engine::Sprite::create(picture);
    if (!teachCaption || !teachLayer) return;
    teachCaption->setName("teachCaption");
    float height = teachCaption->getContentSize().height;
    const engine::Size size = TD_Screen::visibleSize();
    // Half its height above the top edge, so the caption starts just out of sight.
    engine::Vec2 start(TD_Screen::visibleOrigin().x + size.width / 2, size.height + height / 2);
    teachCaption->setPosition(start);
    teachLayer->addChild(teachCaption);
    TD_Animation::moveTo<TD_GameMsg>(teachCaption, nullptr, kCaptionSeconds, {start.x, start.y - captionDrop()},
                                     nullptr, nullptr, false, false);
}

// Slides the caption up by the distance it came down. teachingBgAniEvent then removes it and picks
// the next one, so without a caption no next one comes in.
void TD_GameMsg::leaveCaption()
{
    if (!teachCaption) return;
    TD_Animation::moveBy(teachCaption, this, kCaptionSeconds, {0, captionDrop()}, &TD_GameMsg::teachingBgAniEvent,
                         teachCaption, false, false);
}

// Turns a screen point into the lower-left corner the hand needs. For a hand 50 high and a target
// at (200, 100) in the hand's parent, the corner is (196, 54): 4 to the right and 46 up from it is
// the target. A hand not yet placed gets handHome.
engine::Vec2 TD_GameMsg::handPointingAt(engine::Vec2 target) const
{
    if (!teachHand || !teachHand->getParent()) return handHome;
    engine::Vec2 at = teachHand->getParent()->convertToNodeSpace(target);
    engine::Size hand = teachHand->getContentSize();
    return {at.x - kFingertipInset, at.y - (hand.height - kFingertipInset)};
}

void TD_GameMsg::moveHand(engine::Vec2 position)
{
    if (!teachHand) return;
    engine::Size hand = teachHand->getContentSize();
    engine::Vec2 origin = TD_Screen::visibleOrigin();
    engine::Size size = TD_Screen::visibleSize();
    // On a screen 800 wide starting at 0, a hand 60 wide can go no further right than 740.
    // Downwards it may reach 24 below the edge, so that it can still point at something at the
    // bottom.
    position.x = std::clamp(position.x, origin.x, origin.x + size.width - hand.width);
    position.y = std::clamp(position.y, origin.y - kHandBelowEdge, origin.y + size.height - hand.height);
    // The idle bounce has to stop before the distance is taken: it repeats without end, and the
    // offset below is counted from where the hand stands at this moment.
    teachHand->stopAllActions();
    TD_Animation::moveBy(teachHand, this, kHandSeconds, position - teachHand->getPosition(),
                         &TD_GameMsg::teachingHandAniEvent, teachHand, false, false);
}

// Plays what belongs to the step and then records it. A step without a case of its own is only
// recorded, which still matters: teachingBgAniEvent reads the recorded step when a caption has
// slid out.
void TD_GameMsg::showTeaching(int step)
{
    switch (step) {
    case 1: {
        // The layer's presence marks a running tutorial, so a repeated step 1 builds nothing
        // twice.
        if (teachLayer) break;
        teachLayer = engine::Layer::create();
        teachLayer->setName("teachLayer");
        addChild(teachLayer);
        if (!teachCaption) enterCaption("ui/ts1.png");
        TD_GameMap* map = (game ? game->getGameMap() : nullptr);
        if (!map) break;
        const float x = static_cast<float>(map->getObjX(kTeachCol));
        const float y = static_cast<float>(map->getObjY(kTeachRow));
        const float tw = static_cast<float>(map->getTileW());
        const float th = static_cast<float>(map->getTileH());
        if (!teachMarker && (teachMarker = engine::Sprite::create("ui/ts_gq.png"))) {
            teachMarker->setName("teachMarker");
            // From the tile's left and upper edge, half a tile right and down is its centre. For
            // an 80 by 80 tile at (160, 320) the marker is at (200, 280) and the hand's home below
            // at (230, 160).
            teachMarker->setPosition(x + tw / 2, y - th / 2);
            teachLayer->addChild(teachMarker);
        }
        handHome = {x + tw - 10, y - 2 * th};
        if (!teachHand && (teachHand = engine::Sprite::create("ui/ts_hand.png"))) {
            teachHand->setName("teachHand");
            // moveHand and handPointingAt both reckon with the lower-left corner, so the anchor
            // must stay there.
            teachHand->setAnchorPoint({0, 0});
            teachHand->setPosition(handHome);
            teachLayer->addChild(teachHand);
            teachingHandAniEvent(teachHand);
        }
        break;
    }
    // The hand follows the building panel and the tool menu to wherever the tile's place on
    // screen puts them, and onto the screen when they sit at its edge.
    case 2: {
        engine::Menu* icons = buildMenu(game) ? buildMenu(game)->getIconMenu() : nullptr;
        // The first icon is the target. With no building panel open the hand stays where it is,
        // but the step is recorded all the same.
        if (icons && !icons->getChildren().empty()) {
            engine::Node* icon = icons->getChildren().front();
            moveHand(handPointingAt(icons->convertToWorldSpace(icon->getPosition())));
        }
        if (teachMarker) teachMarker->removeFromParent(true);
        teachMarker = nullptr;
        break;
    }
    case 3:
        // The caption for this step is not set here: it comes in when the old one has gone, by
        // which time step 3 is recorded.
        leaveCaption();
        moveHand(handHome);
        break;
    case 4: {
        engine::MenuItem* upgrade = buildMenu(game) ? buildMenu(game)->getUpgradeButton() : nullptr;
        // The button's position is given in its parent's space, so the parent converts it to a
        // screen point.
        if (upgrade && upgrade->getParent()) {
            moveHand(handPointingAt(upgrade->getParent()->convertToWorldSpace(upgrade->getPosition())));
        }
        break;
    }
    case kTeachDoneStep:
        leaveCaption();
        // The hand doubles as the mark that the end has not been stored yet: a second call finds
        // it null and does not save again.
        if (teachHand) {
            teachHand->stopAllActions();
            teachHand->removeFromParent(true);
            teachHand = nullptr;
            TD_DataManage::saveTeachingFinshed(true);
        }
        break;
    case kTeachEndStep:
        // The layer takes its children along, so their pointers are only cleared. They must be,
        // since step 1 makes new sprites only where these are null. The return leaves teachingStep
        // as it was.
        if (teachLayer) teachLayer->removeFromParent(true);
        teachLayer = nullptr;
        teachCaption = nullptr;
        teachMarker = nullptr;
        teachHand = nullptr;
        return;
    default: break;
    }
    teachingStep = step;
}

void TD_GameMsg::teachingBgAniEvent(engine::Ref* caption)
{
    auto* gone = static_cast<engine::Node*>(caption);
    if (gone->getParent()) gone->removeFromParent(true);
    // Cleared only if it is still the current caption, so a newer one is not forgotten.
    if (gone == teachCaption) teachCaption = nullptr;
    const char* next = nullptr;
    switch (teachingStep) {
    case 3: next = "ui/ts2.png"; break;
    case kTeachDoneStep:
    case kTeachShovelStep: next = "ui/ts5.png"; break;
    case kTeachObstacleStep: next = "ui/ts4.png"; break;
    default: break;
    }
    if (next && teachLayer) enterCaption(next);
}

// Moves 10 left and up and back over and over, until moveHand or the done step stops it.
void TD_GameMsg::teachingHandAniEvent(engine::Ref* hand)
{
    TD_Animation::moveBy<TD_GameMsg>(static_cast<engine::Node*>(hand), nullptr, kBounceSeconds, {-10, 10}, nullptr,
                                     nullptr, true, true);
}

// --- notices ---

void TD_GameMsg::showNewTurret(int id)
{
    // Builds the whole board in one layer under a single name, dimmer included, so that it can be
    // taken away as one. An id without a record or picture still gets a board, only without texts
    // or icon.
    TD_GameMain* gameMain = game;
    TD_TurretXml* table = gameMain ? gameMain->getTurretXml() : nullptr;
    TurretData* record = table ? table->getTurretData(id) : nullptr;
    engine::Size size = TD_Screen::visibleSize();
    engine::Vec2 origin = TD_Screen::visibleOrigin();
    const float cx = origin.x + size.width / 2;
    const float cy = origin.y + size.height / 2;

    engine::Layer* notice = engine::Layer::create();
    notice->setName("newTurretNotice");
    notice->addChild(TD_Screen::createDimmer());
    // Ids above 500, such as the shovel's 501, use the other board.
    if (engine::Sprite* board = engine::Sprite::create(id > 500 ? "ui/new_gn_board.png" : "ui/new_turret_board.png")) {
        board->setPosition(cx, cy);
        notice->addChild(board);
    }
    TD_SoundManage::playSound("iphonehd/sound/new_turret.ogg", false);
    if (const char* picture = iconOf(id)) {
        if (engine::Sprite* icon = engine::Sprite::create(picture)) {
            icon->setName("newTurretIcon");
            // One icon height above the centre: an icon 60 high has its lower edge 30 above the
            // middle of the board.
            icon->setPosition(cx, cy + icon->getContentSize().height);
            notice->addChild(icon);
        }
    }
    if (record) {
        // Copies: the record keeps its texts in GBK for the next showing.
        std::string title = record->name;
        std::string notes = record->noticeText;
        TD_Util::GBKToUTF8(title);
        TD_Util::GBKToUTF8(notes);
        engine::Label* name = engine::Label::create(title, "arial", 28, {170, 0}, engine::TextAlignment::Center);
        name->setName("newTurretName");
        name->setPosition(cx, cy + 5);
        name->setColor(kNoticeText);
        notice->addChild(name);
        engine::Label* text = engine::Label::create(notes, "arial", 14, {190, 0}, engine::TextAlignment::Left);
        text->setName("newTurretText");
        text->setPosition(cx, cy - 48);
        text->setColor(kNoticeText);
        notice->addChild(text);
    }
    TD_Animation::scaleTwo<TD_GameMsg>(notice, nullptr, 0.2f, 0.2f, {1.3f, 1.3f}, {0.8f, 0.8f}, nullptr, nullptr,
                                       false);
    addChild(notice);
}

bool TD_GameMsg::showShovelTip()
{
    TD_GameMain* gameMain = game;
    if (!gameMain || gameMain->getChapter() != kShovelTipChapter || gameMain->getStage() != kShovelTipStage) {
        return false;
    }
    // Once this key is stored the tip is no longer due, and the caller gets false.
    if (TD_DataManage::isFindKey("tieQiaoAcive")) return false;
    engine::Size size = TD_Screen::visibleSize();
    engine::Vec2 origin = TD_Screen::visibleOrigin();
    // The hand points at the shovel count on the bar; the caption comes to rest just under it.
    float handBottom = size.height - 30;
    if (engine::Sprite* hand = engine::Sprite::create("ui/ts_hand.png")) {
        hand->setName("shovelTipHand");
        const float height = hand->getContentSize().height;
        hand->setPosition(origin.x + size.width / 2 - 150, size.height - height / 2 - 30);
        // On a screen 640 high a hand 50 high has its centre at 585 and its lower edge at 560.
        handBottom = hand->getPositionY() - height / 2;
        TD_Animation::fadeIn<TD_GameMsg>(hand, nullptr, 0.5f, nullptr, nullptr);
        addChild(hand, 1);
    }
    if (engine::Sprite* caption = engine::Sprite::create("ui/ts6.png")) {
        float height = caption->getContentSize().height;
        caption->setName("shovelTipCaption");
        caption->setPosition(origin.x + size.width / 2 + 50, size.height + height / 2);
        addChild(caption);
        // With that edge at 560 and a caption 40 high, the centre rests at 560 - 4 - 20 = 536. It
        // starts at 660, so it moves 124 down.
        const float rest = handBottom - kShovelTipGap - height / 2;
        TD_Animation::moveBy<TD_GameMsg>(caption, nullptr, 0.3f, {0, rest - caption->getPositionY()}, nullptr, nullptr,
                                         false, false);
    }
    shovelTipShown = true;
    // Runs behind the stage and key checks above, so showing the tip and calling buyItem go
    // together.
    if (TD_BuildMenu* buildMenu = gameMain->getBuildMenu()) buildMenu->buyItem();
    TD_DataManage::saveTeachingTieQiao();
    return true;
}
