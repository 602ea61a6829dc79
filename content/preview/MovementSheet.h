#pragma once
// The review sheet of one figure: each movement as a strip of samples spread over one pass of its
// key-frame list (after the blend into it), every sample a figure of its own built and played by
// the game's armature code, and the figure's origin marked in each cell.
#include <string>
#include <vector>

#include "armature/Armature.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace preview {

class MovementSheet {
public:
    static constexpr int kSamples = 8;
    // Figures are small; the sheet shows them enlarged.
    static constexpr float kZoom = 2;

    // `armature` names both the bone definitions and the movements (as every figure of the game
    // does); its pictures come from the frames of `batchPicture`'s atlas.
    MovementSheet(std::string armature, std::string batchPicture);

    // Writes <folder>/<armature>.png. False after a log line when the figure has no movements or
    // the picture cannot be made.
    bool write(const std::string& folder);
    // Where the written picture shows the first sample of the first movement, in its pixels from
    // the top-left corner.
    engine::Rect getRestCell() const { return m_restCell; }

private:
    struct Strip {
        std::string movement;
        int blendFrames = 0;
        int passFrames = 0;
        bool loops = false;
        std::vector<engine::RefPtr<Armature>> samples;
    };

    // Blend and pass lengths as the player counts them, from a figure played to the end of its blend.
    void measure(Strip& strip) const;
    // A new figure playing `movement` as the game starts it, advanced by `frames` frames.
    Armature* playedFigure(const std::string& movement, int frames, engine::SpriteBatchNode* batch) const;
    // The pictures' extent around the figure's origin, unzoomed, over every sample.
    engine::Rect extent() const;

    std::string m_armature;
    std::string m_batchPicture;
    std::vector<Strip> m_strips;
    engine::Rect m_restCell;
};

}  // namespace preview
