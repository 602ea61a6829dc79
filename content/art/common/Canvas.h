#pragma once
// One picture being drawn: a premultiplied ARGB cairo surface with its context.
#include <cairo.h>

#include <filesystem>

namespace art {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Both create the parent folders and throw std::runtime_error when the file cannot be written.
    void savePng(const std::filesystem::path& file) const;
    // Flattened onto opaque white first; JPEG has no alpha.
    void saveJpeg(const std::filesystem::path& file, int quality) const;

    // Draws `other` with its top-left corner at (x, y), optionally scaled about that corner.
    void paint(const Canvas& other, double x, double y, double scale = 1.0, double alpha = 1.0) const;

private:
    int m_width = 0;
    int m_height = 0;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

}  // namespace art
