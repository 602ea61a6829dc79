#include "engine/render/PictureCodec.h"

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace engine {

namespace {

SDL_Surface* decodePng(const unsigned char* data, std::size_t size, std::string& error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        error = image.message;
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                          static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        png_image_free(&image);
        return nullptr;
    }
    // Warnings are what libpng gives for pixel data that does not fit the header, among others.
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) ||
        (image.warning_or_error & PNG_IMAGE_WARNING)) {
        error = image.message;
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

struct JpegReader {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    std::jmp_buf failed;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg's default handler ends the process; this one returns to the reader's jump point.
[[noreturn]] void jpegFailed(j_common_ptr info)
{
    auto* reader = reinterpret_cast<JpegReader*>(info->client_data);
    info->err->format_message(info, reader->message);
    std::longjmp(reader->failed, 1);
}

// Warnings (a corrupt stretch the decoder skips) refuse the picture too.
void jpegWarned(j_common_ptr info, int level)
{
    if (level < 0) jpegFailed(info);
}

SDL_Surface* decodeJpeg(const unsigned char* data, std::size_t size, std::string& error)
{
    JpegReader reader{};
    reader.info.err = jpeg_std_error(&reader.errors);
    reader.errors.error_exit = jpegFailed;
    reader.errors.emit_message = jpegWarned;
    reader.info.client_data = &reader;
    // Only plain data lives across the jump; the surface is freed on the way out.
    SDL_Surface* volatile surface = nullptr;
    if (setjmp(reader.failed)) {
        jpeg_destroy_decompress(&reader.info);
        SDL_FreeSurface(surface);
        error = reader.message;
        return nullptr;
    }
    jpeg_create_decompress(&reader.info);
    jpeg_mem_src(&reader.info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&reader.info, TRUE);
    reader.info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&reader.info);
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(reader.info.output_width),
                                             static_cast<int>(reader.info.output_height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::snprintf(reader.message, sizeof reader.message, "%s", SDL_GetError());
        std::longjmp(reader.failed, 1);
    }
    while (reader.info.output_scanline < reader.info.output_height) {
        JSAMPROW row = static_cast<JSAMPROW>(surface->pixels) +
                       static_cast<std::size_t>(reader.info.output_scanline) * static_cast<std::size_t>(surface->pitch);
        jpeg_read_scanlines(&reader.info, &row, 1);
    }
    jpeg_finish_decompress(&reader.info);
    jpeg_destroy_decompress(&reader.info);
    return surface;
}

}  // namespace

SDL_Surface* PictureCodec::decode(const unsigned char* data, std::size_t size, Format format, std::string& error)
{
    return format == Format::Png ? decodePng(data, size, error) : decodeJpeg(data, size, error);
}

bool PictureCodec::writePng(SDL_Surface* surface, const std::string& path, std::string& error)
{
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    bool written = png_image_write_to_file(&image, path.c_str(), 0, rgba->pixels, rgba->pitch, nullptr) != 0;
    if (!written) error = image.message;
    png_image_free(&image);
    SDL_FreeSurface(rgba);
    return written;
}

}  // namespace engine
