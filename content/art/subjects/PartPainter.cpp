/*
 * Provides a canvas whose origin is the pivot, then turns what was drawn on it into a part. The
 * constructor sizes the canvas and shifts its context, the caller draws through cr(), and part()
 * cuts off the empty border and moves the pivot by the same amount.
 */
#include "subjects/PartPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {

PartPainter::PartPainter(double left, double top, double right, double bottom, double margin)
{
    // Rounding outward keeps the whole box and makes the pivot an integer: left -25.3 with margin
    // 3 gives x0 = -29 and a pivot at 29.
    const double x0 = std::floor(left - margin), y0 = std::floor(top - margin);
    const int width = static_cast<int>(std::ceil(right + margin) - x0);
    const int height = static_cast<int>(std::ceil(bottom + margin) - y0);
    m_picture = makePicture(width, height);
    m_pivotX = -x0;
    m_pivotY = -y0;
    cairo_translate(m_picture->cr(), m_pivotX, m_pivotY);
}

Part PartPainter::part(const std::string& bone, const std::string& texture, double x, double y, int z, bool trim) const
{
    // Trim the transparent border so the atlas holds only what is drawn; the pivot moves along.
    cairo_surface_t* surface = m_picture->surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int left = m_picture->width(), top = m_picture->height(), right = -1, bottom = -1;
    for (int py = 0; py < m_picture->height(); ++py) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + py * stride);
        for (int px = 0; px < m_picture->width(); ++px)
            if (row[px] >> 24) {
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
    }
    // An empty picture has no bounds to cut to, so it is returned whole, sharing this painter's
    // canvas just as an untrimmed one does.
    if (right < 0 || !trim) return Part{bone, texture, m_picture, m_pivotX, m_pivotY, x, y, z};
    // One more pixel is kept on each side where the canvas has room.
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(m_picture->width() - 1, right + 1);
    bottom = std::min(m_picture->height() - 1, bottom + 1);
    auto trimmed = makePicture(right - left + 1, bottom - top + 1);
    trimmed->paint(*m_picture, -left, -top);
    cairo_surface_flush(trimmed->surface());
    return Part{bone, texture, trimmed, m_pivotX - left, m_pivotY - top, x, y, z};
}

}  // namespace art
