/*
 * Arranges scaled-down pictures with captions in a grid and saves the result as one PNG. add just
 * queues entries; write loads them, sizes a common cell from the largest scaled picture, places
 * the tiles row by row from the top and passes the scene to captureSheet. Pictures that cannot be
 * loaded are left out, and the rest close up.
 */
#include "IndexSheet.h"

#include <algorithm>
#include <cmath>

#include "Marks.h"
#include "SheetCapture.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/core/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

namespace preview {

namespace {
constexpr float kGap = 8;
constexpr float kCaption = 20;
}  // namespace

// At least one column, because write divides by this number.
IndexSheet::IndexSheet(int columns, float scale) : m_columns(std::max(1, columns)), m_scale(scale) {}

void IndexSheet::add(std::string picture, std::string caption, engine::Rect part)
{
    m_entries.push_back({std::move(picture), std::move(caption), part});
}

bool IndexSheet::write(const std::string& pngPath) const
{
    auto& cache = engine::TextureCache::instance();
    engine::RefVector<engine::Sprite> tiles;
    engine::Size cell;
    for (const Entry& entry : m_entries) {
        engine::Texture2D* texture = cache.addImage(entry.picture);
        engine::Sprite* tile = nullptr;
        if (texture) {
            bool whole = entry.part.size.width <= 0 || entry.part.size.height <= 0;
            tile = engine::Sprite::createWithTexture(
                texture, whole ? engine::Rect({0, 0}, texture->getContentSize()) : entry.part);
        }
        // The sheets are read once; keeping them cached would only hold memory.
        cache.removeTextureForKey(entry.picture);
        if (!tile) continue;
        // The name carries the caption to the layout loop: skipped entries make tile indexes
        // differ from entry indexes.
        tile->setName(entry.caption);
        tile->setScale(m_scale);
        cell.width = std::max(cell.width, std::ceil(tile->getContentSize().width * m_scale));
        cell.height = std::max(cell.height, std::ceil(tile->getContentSize().height * m_scale));
        tiles.pushBack(tile);
    }
    if (tiles.empty()) {
        engine::log("preview: no picture for the overview %s", pngPath.c_str());
        return false;
    }

    const int count = static_cast<int>(tiles.size());
    // Division rounded up: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + m_columns - 1) / m_columns;
    // With fewer pictures than columns the sheet shrinks to fit, so no empty columns are drawn.
    const int columns = std::min(count, m_columns);
    const float pitchX = cell.width + kGap, pitchY = cell.height + kCaption + kGap;
    const engine::Size size(kGap + static_cast<float>(columns) * pitchX, kGap + static_cast<float>(rows) * pitchY);

    engine::Scene* scene = engine::Scene::create();
    addQuad(scene, {0, 0, size.width, size.height}, {40, 44, 52, 255}, -1);
    for (int i = 0; i < count; ++i) {
        engine::Sprite* tile = tiles.at(static_cast<std::size_t>(i));
        const float left = kGap + static_cast<float>(i % m_columns) * pitchX;
        // y grows upwards, so row 0 starts one gap below the sheet's top edge and later rows are
        // subtracted from there.
        const float top = size.height - kGap - static_cast<float>(i / m_columns) * pitchY;
        // The caption above its picture: pictures of one row differ in height.
        addText(scene, tile->getName(), {left, top}, {0, 1}, 14, {255, 255, 255});
        tile->setAnchorPoint({0, 1});
        tile->setPosition(left, top - kCaption);
        scene->addChild(tile);
    }
    return captureSheet(scene, size, pngPath);
}

}  // namespace preview
