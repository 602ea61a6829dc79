#pragma once
// A key frame: a pose held for `duration` frames, showing the picture `img` (named without its
// extension; "" keeps the picture the bone shows).
#include <string>

#include "armature/BaseNode.h"

class FrameNode : public BaseNode {
public:
    struct FrameValues : Values {
        int duration = 1;
        std::string img;
    };

    static FrameNode* create() { return engine::createAutoreleased<FrameNode>(); }
    FrameNode() { useRecord(&own); }

    void reset() override;
    // The pose, the duration and the picture name.
    void copy(const FrameNode& other);

    int getDuration() const { return frame().duration; }
    void setDuration(int value) { frame().duration = value; }
    const std::string& getImg() const { return frame().img; }
    void setImg(std::string value) { frame().img = std::move(value); }

protected:
    FrameValues& frame() { return static_cast<FrameValues&>(*values); }
    const FrameValues& frame() const { return static_cast<const FrameValues&>(*values); }

private:
    FrameValues own;
};
