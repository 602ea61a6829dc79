#pragma once
// A non-negative integer drawn with the digit frames "<sheet>_<digit>.png" of a digit sheet,
// right-aligned in a fixed number of places and without leading zeros. The layer's origin is the
// left end of the first place at the digits' vertical centre. All digits share one batch, so a
// number is one draw run, and nothing is rebuilt while the value stays the same.
//
// Calling order: create, setNumImage, setNumWidth, setBits, setValue; then the caller places the
// layer and adds it to its parent.
#include <string>
#include <vector>

#include "engine/nodes/Layer.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class TD_ImgNum : public engine::Layer {
public:
    // An int has at most this many digits; more places could only hold leading zeros.
    static constexpr int kMaxBits = 10;

    static TD_ImgNum* create();
    bool init() override;

    // The digit batch draws from the picture at `path`, replacing an earlier batch and its digits.
    // "ui/font<k>.png" with k from 1 to 10 names sheet k; any other path leaves sheet 0, whose
    // frames "0_<digit>.png" normally do not exist.
    void setNumImage(const std::string& path);
    // Horizontal advance of one place, in pixels.
    void setNumWidth(int width) { digitWidth = width; }
    // Number of places, kept within 0..kMaxBits. Drops the digits drawn, so that the next
    // setValue draws in the new places.
    void setBits(int n);
    // Redraws only when `v` differs from the value shown. A value with more digits than places
    // shows the largest number that fits (999 in three places); a negative value shows nothing.
    void setValue(int v);

    // -1 until the first setValue.
    int getValue() const { return value; }
    int getBits() const { return places; }
    int getNumWidth() const { return digitWidth; }
    int getSheet() const { return sheet; }
    // The sprite drawn in place `place` (0 is the leftmost), or null when that place is blank.
    engine::Sprite* getDigitSprite(int place) const;

private:
    void removeDigits();

    int value = -1;
    int places = 0;
    int digitWidth = 0;
    int sheet = 0;
    engine::SpriteBatchNode* digitBatch = nullptr;  // a child of this layer
    std::vector<engine::Sprite*> digitSprites;      // one per place, owned by the batch
};
