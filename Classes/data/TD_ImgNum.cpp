/*
 * Draws a number by giving each visible digit its own sprite in a shared batch node. setValue
 * takes the frame names from the sheet and the positions from the width and place count, so those
 * are set first. The stored value doubles as a redraw check: replacing the batch or changing the
 * places sets it back to -1, so that the same number is drawn again.
 */
#include "data/TD_ImgNum.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"

TD_ImgNum* TD_ImgNum::create()
{
    return engine::createAutoreleased<TD_ImgNum>();
}

bool TD_ImgNum::init()
{
    return engine::Layer::init();
}

void TD_ImgNum::setNumImage(const std::string& path)
{
    if (digitBatch) {
        // The digits go while the batch is still held, because digitSprites has only bare pointers
        // to sprites the batch owns.
        removeDigits();
        removeChild(digitBatch);
        value = -1;
    }
    digitBatch = engine::SpriteBatchNode::create(path);
    if (digitBatch) addChild(digitBatch);
    sheet = 0;
    for (int k = 1; k <= 10; ++k) {
        if (path == "ui/font" + std::to_string(k) + ".png") {
            sheet = k;
            break;
        }
    }
}

void TD_ImgNum::setBits(int n)
{
    if (n < 0 || n > kMaxBits) {
        engine::log("TD_ImgNum: %d places out of 0..%d", n, kMaxBits);
        n = std::clamp(n, 0, kMaxBits);
    }
    removeDigits();
    value = -1;
    places = n;
    digitSprites.assign(places, nullptr);
}

void TD_ImgNum::setValue(int v)
{
    if (v == value) return;
    value = v;
    removeDigits();
    if (v < 0 || places == 0 || !digitBatch) return;

    // Ten places make this 10,000,000,000, too large for a 32-bit int. With three places it is
    // 1000, so 1234 is shown as 999.
    std::int64_t largest = 1;
    for (int i = 0; i < places; ++i) largest *= 10;
    int shown = static_cast<int>(std::min<std::int64_t>(v, largest - 1));

    // Digits from the last place leftwards; the leftmost non-zero one starts the number, and 0
    // still shows its single digit in the last place.
    std::vector<int> digits(places);
    // For 40 in four places the digits are 0, 0, 4, 0 and first ends at 2, so places 2 and 3 are
    // drawn.
    int first = places - 1;
    for (int i = places - 1; i >= 0; --i) {
        digits[i] = shown % 10;
        shown /= 10;
        if (digits[i] != 0) first = i;
    }
    for (int i = first; i < places; ++i) {
        const std::string frame = std::to_string(sheet) + "_" + std::to_string(digits[i]) + ".png";
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        // The place stays null and the other digits keep their positions, which depend on i alone.
        if (!sprite) continue;  // the cache has logged the missing frame
        sprite->setAnchorPoint({0, 0.5f});
        sprite->setPosition(static_cast<float>(i * digitWidth), 0);
        digitBatch->addChild(sprite);
        digitSprites[i] = sprite;
    }
}

engine::Sprite* TD_ImgNum::getDigitSprite(int place) const
{
    if (place < 0 || place >= places) return nullptr;
    return digitSprites[place];
}

void TD_ImgNum::removeDigits()
{
    if (digitBatch) digitBatch->removeAllChildren(true);
    std::fill(digitSprites.begin(), digitSprites.end(), nullptr);
}
