/*
 * Plays each movement of a figure through the armature code and lays moments of it out as a grid,
 * one row per movement. write() drives the work: measure() finds the blend and pass lengths with a
 * throwaway figure, playedFigure() builds a separate figure for each sample, and extent() sizes
 * one common cell from all of them. The batch node has to exist before the samples, which are
 * created with it, and joins the scene afterwards.
 */
#include "MovementSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Marks.h"
#include "SheetCapture.h"
#include "armature/ConnectionData.h"
#include "engine/core/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteBatchNode.h"

namespace preview {

namespace {

constexpr float kStep = 1.0f / 60.0f;
// A blend longer than this is broken data; the sheet then shows where it got to.
constexpr int kMaxBlendFrames = 6000;
constexpr float kMargin = 10;
constexpr float kPadding = 10;
constexpr float kFrameLabel = 16;
constexpr float kStripLabel = 24;
constexpr float kMinCell = 90;

void advance(Armature* figure, int frames)
{
    // Many short updates instead of one long one, so the figure goes through the same steps as at
    // a steady 60 frames per second.
    for (int i = 0; i < frames; ++i) figure->update(kStep);
}

// How far into the pass sample k lies.
int sampleFrame(int passFrames, int k)
{
    // Spreads the samples evenly and leaves out the end of the pass. A pass of 30 frames gives 0,
    // 4, 8, 11, 15, 19, 23 and 26; one shorter than kSamples repeats frames.
    return static_cast<int>(std::lround(static_cast<double>(k) * passFrames / MovementSheet::kSamples));
}

}  // namespace

MovementSheet::MovementSheet(std::string armature, std::string batchPicture)
    : m_armature(std::move(armature)), m_batchPicture(std::move(batchPicture))
{
}

Armature* MovementSheet::playedFigure(const std::string& movement, int frames, engine::SpriteBatchNode* batch) const
{
    Armature* figure = Armature::create(m_armature.c_str(), m_armature.c_str(), batch, 0, false, ".png");
    if (!figure) return nullptr;
    // As the game starts every movement.
    figure->getAnimation()->playTo(movement.c_str(), -1, -1, true, 0);
    advance(figure, frames);
    return figure;
}

void MovementSheet::measure(Strip& strip) const
{
    // The probe needs no batch because it is only counted, not drawn; the RefPtr holds it while it
    // is stepped.
    engine::RefPtr<Armature> probe(playedFigure(strip.movement, 0, nullptr));
    if (!probe) return;
    ArmatureAnimation* player = probe->getAnimation();
    // Phases below -1 are the blend into the list.
    while (player->getLoop() < -1 && !player->getIsComplete() && strip.blendFrames < kMaxBlendFrames) {
        advance(probe.get(), 1);
        ++strip.blendFrames;
    }
    strip.passFrames = std::max(1, player->getTotalFrames());
    // A player without a current movement counts as not looping.
    strip.loops = player->getMovement() && player->getMovement()->getLoop();
}

engine::Rect MovementSheet::extent() const
{
    bool any = false;
    engine::Rect all;
    for (const Strip& strip : m_strips) {
        for (const auto& sample : strip.samples) {
            for (Bone* bone : sample->getBones()) {
                engine::Node* picture = bone->getDisplay();
                // Hidden or unattached pictures do not show in the sheet, so they must not widen
                // the cells.
                if (!picture || !picture->isVisible() || !picture->getParent()) continue;
                engine::Rect box = picture->boundingBox();
                // The first box replaces the default rectangle instead of being joined to it, so
                // that rectangle has no say in the extent.
                all = any ? all.unionWith(box) : box;
                any = true;
            }
        }
    }
    // With nothing visible, a 40 by 40 square around the origin still gives the cells a usable
    // size.
    return any ? all : engine::Rect(-20, -20, 40, 40);
}

bool MovementSheet::write(const std::string& folder)
{
    ArmatureAniData* movements = ConnectionData::sharedConnectionData()->getAnimationData(m_armature);
    if (!movements || movements->getAnimationNames().empty()) {
        engine::log("preview: figure %s has no movements", m_armature.c_str());
        return false;
    }
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(m_batchPicture);
    if (!batch) return false;

    m_strips.clear();
    for (const std::string& name : movements->getAnimationNames()) {
        Strip strip;
        strip.movement = name;
        measure(strip);
        for (int k = 0; k < kSamples; ++k) {
            // Frames count from the start of the movement, so the blend comes on top: with a blend
            // of 6 and a pass of 30, sample 4 is played for 6 + 15 = 21 frames.
            if (Armature* figure = playedFigure(name, strip.blendFrames + sampleFrame(strip.passFrames, k), batch)) {
                strip.samples.emplace_back(figure);
            }
        }
        m_strips.push_back(std::move(strip));
    }

    const engine::Rect figureBox = extent();
    // One size serves every cell, so rows and columns line up. An extent of 50 by 30 is 100 by 60
    // zoomed and 120 by 80 padded; the height is then raised to 90 and gets 16 for the frame
    // label, giving 120 by 106.
    const float cellW = std::max(kMinCell, std::ceil(figureBox.size.width * kZoom) + 2 * kPadding);
    const float cellH = std::max(kMinCell, std::ceil(figureBox.size.height * kZoom) + 2 * kPadding) + kFrameLabel;
    const float rowH = cellH + kStripLabel;
    const engine::Size size(2 * kMargin + kSamples * cellW, 2 * kMargin + static_cast<float>(m_strips.size()) * rowH);
    // Counted down from the picture's upper edge, as getRestCell() promises; in the scene, where y
    // grows upwards, the same cell starts at size.height - kMargin - cellH.
    m_restCell = engine::Rect(kMargin, kMargin, cellW, cellH);

    engine::Scene* scene = engine::Scene::create();
    // The z values keep the layers apart: background -2, cells -1, figures 1, crosses and text 2.
    addQuad(scene, {0, 0, size.width, size.height}, {52, 58, 68, 255}, -2);
    scene->addChild(batch, 1);
    for (std::size_t row = 0; row < m_strips.size(); ++row) {
        const Strip& strip = m_strips[row];
        const float top = size.height - kMargin - static_cast<float>(row) * rowH;
        for (std::size_t k = 0; k < strip.samples.size(); ++k) {
            const engine::Rect cell(kMargin + static_cast<float>(k) * cellW, top - cellH, cellW, cellH);
            const engine::Color4B shade = k % 2 ? engine::Color4B{96, 104, 118, 255}
                                                : engine::Color4B{106, 114, 128, 255};
            addQuad(scene, cell, shade, -1);
            // Puts the lower left corner of the common extent kPadding inside the cell. With minX
            // at -20 and a zoom of 2, the origin lies 10 + 40 = 50 from the cell's left edge, at
            // the same place in each cell.
            const engine::Vec2 origin(cell.minX() + kPadding - figureBox.minX() * kZoom,
                                      cell.minY() + kPadding - figureBox.minY() * kZoom);
            if (engine::Node* container = strip.samples[k]->getDisplay()) {
                container->setScale(kZoom);
                container->setPosition(origin);
            }
            addCross(scene, origin, 6, {255, 64, 160, 200}, 2);
            const std::string frame = "frame " + std::to_string(sampleFrame(strip.passFrames, static_cast<int>(k)));
            addText(scene, frame, {cell.minX() + 4, cell.maxY() - 2}, {0, 1}, 11, {220, 226, 235}, 2);
        }
        char caption[200];
        std::snprintf(caption, sizeof caption, "%s  \"%s\"   blend %d frames, %s of %d frames", m_armature.c_str(),
                      strip.movement.c_str(), strip.blendFrames, strip.loops ? "loop" : "one pass", strip.passFrames);
        addText(scene, caption, {kMargin + 2, top - cellH - 3}, {0, 1}, 15, {255, 255, 255}, 2);
    }

    std::printf("figure %-10s extent %.0fx%.0f from (%.0f,%.0f)", m_armature.c_str(), figureBox.size.width,
                figureBox.size.height, figureBox.minX(), figureBox.minY());
    for (const Strip& strip : m_strips) {
        std::printf("  %s: blend %d, %s %d", strip.movement.c_str(), strip.blendFrames, strip.loops ? "loop" : "once",
                    strip.passFrames);
    }
    std::printf("\n");
    bool written = captureSheet(scene, size, folder + "/" + m_armature + ".png");
    // The samples are let go only now, after the capture has drawn them.
    m_strips.clear();
    return written;
}

}  // namespace preview
