/*
 * Owns a cairo surface and its context as a pair, and writes the pixels to PNG or JPEG or draws
 * them onto another canvas. The JPEG path goes through a temporary Canvas and paint() to lose the
 * alpha before the codec sees it. A canvas that was moved from by construction holds null handles
 * and can only be destroyed or assigned to.
 */
#include "common/Canvas.h"

#include <SDL2/SDL.h>

#include <stdexcept>
#include <utility>

#include "engine/render/PictureCodec.h"

namespace art {

// Cairo returns error objects instead of null, so the size and status can be checked after both
// handles are made. m_surface must stay declared before m_cr, which is created from it.
Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface))
{
    if (width <= 0 || height <= 0 || cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a picture of that size");
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas()
{
    if (m_cr) cairo_destroy(m_cr);
    if (m_surface) cairo_surface_destroy(m_surface);
}

Canvas::Canvas(Canvas&& other) noexcept
    : m_width(other.m_width),
      m_height(other.m_height),
      m_surface(std::exchange(other.m_surface, nullptr)),
      m_cr(std::exchange(other.m_cr, nullptr))
{
}

// Swapping hands the old surface to `other`, whose destructor releases it.
Canvas& Canvas::operator=(Canvas&& other) noexcept
{
    if (this != &other) {
        std::swap(m_width, other.m_width);
        std::swap(m_height, other.m_height);
        std::swap(m_surface, other.m_surface);
        std::swap(m_cr, other.m_cr);
    }
    return *this;
}

static void makeParent(const std::filesystem::path& file)
{
    // A bare file name has no parent, and there is then no folder to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
}

void Canvas::savePng(const std::filesystem::path& file) const
{
    makeParent(file);
    cairo_surface_flush(m_surface);
    if (cairo_surface_write_to_png(m_surface, file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

void Canvas::saveJpeg(const std::filesystem::path& file, int quality) const
{
    makeParent(file);
    Canvas flat(m_width, m_height);
    cairo_set_source_rgb(flat.cr(), 1, 1, 1);
    cairo_paint(flat.cr());
    flat.paint(*this, 0, 0);
    cairo_surface_flush(flat.surface());
    // Cairo's ARGB32 is a native-endian 32-bit word, which is SDL's ARGB8888.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(flat.surface()), m_width, m_height, 32,
        cairo_image_surface_get_stride(flat.surface()), SDL_PIXELFORMAT_ARGB8888);
    if (!surface) throw std::runtime_error("cannot wrap " + file.string() + ": " + SDL_GetError());
    std::string error;
    const bool written = engine::PictureCodec::writeJpeg(surface, file.string(), quality, error);
    // Frees only the wrapper, since the pixels belong to `flat`; done before the check so that a
    // failed write releases it too.
    SDL_FreeSurface(surface);
    if (!written) throw std::runtime_error("cannot write " + file.string() + ": " + error);
}

void Canvas::paint(const Canvas& other, double x, double y, double scale, double alpha) const
{
    cairo_surface_flush(other.m_surface);
    cairo_save(m_cr);
    // Translating before scaling keeps x and y unscaled: at scale 0.5 a picture 100 wide at x = 10
    // covers 10 to 60.
    cairo_translate(m_cr, x, y);
    cairo_scale(m_cr, scale, scale);
    cairo_set_source_surface(m_cr, other.m_surface, 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(m_cr, alpha);
    cairo_restore(m_cr);
}

}  // namespace art
