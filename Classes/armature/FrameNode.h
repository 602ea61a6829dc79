#pragma once
// A key frame: a pose held for `duration` frames, showing the picture `img` (named without its
// extension; "" keeps the picture the bone shows).
#include <string>

#include "armature/BaseNode.h"

class FrameNode : public BaseNode {
public:
    static FrameNode* create() { return engine::createAutoreleased<FrameNode>(); }
    FrameNode() = default;

    void reset() override;
    // The pose, the duration and the picture name.
    void copy(const FrameNode& other);

    int getDuration() const { return duration; }
    void setDuration(int value) { duration = value; }
    const std::string& getImg() const { return img; }
    void setImg(std::string value) { img = std::move(value); }

protected:
    int duration = 1;
    std::string img;
};
