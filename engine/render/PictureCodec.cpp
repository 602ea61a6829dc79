/*
 * Reads PNG and JPEG files into RGBA32 surfaces and writes surfaces back out in either format.
 * Reading loads the whole file, picks the decoder by the leading bytes and hands back a surface
 * the caller frees; writing converts to a temporary surface first, so the caller's pixels stay as
 * they are. Failures come back as null or false with a message in `error`. The libjpeg paths get
 * there by a long jump out of the library, which is why their cleanup sits in the branch after
 * setjmp.
 */
#include "engine/render/PictureCodec.h"

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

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
    // Set after the header is read and before the pixels are: libpng then converts whatever the
    // file holds to 8-bit RGBA, the layout of the surface below.
    image.format = PNG_FORMAT_RGBA;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                          static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        // The finishing read, which otherwise releases libpng's state, is not reached on this
        // path.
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

// libjpeg's default handler ends the process; this one returns to the caller's jump point.
struct JpegErrors {
    // The handlers find this struct through the codec's `client_data`, so that pointer has to be
    // set before libjpeg can report anything.
    jpeg_error_mgr manager;
    std::jmp_buf failed;
    char message[JMSG_LENGTH_MAX];
};

// Must not return: libjpeg does not expect to go on after error_exit. The message is formatted
// before the jump, while the codec's error state is still there.
[[noreturn]] void jpegFailed(j_common_ptr info)
{
    auto* errors = static_cast<JpegErrors*>(info->client_data);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->failed, 1);
}

// Warnings (a corrupt stretch the decoder skips) refuse the picture too.
void jpegWarned(j_common_ptr info, int level)
{
    // libjpeg passes -1 for a warning and 0 or more for trace messages, which are dropped here.
    if (level < 0) jpegFailed(info);
}

jpeg_error_mgr* jpegErrors(JpegErrors& errors)
{
    // Fills in all the default handlers, so the two replacements have to come after it.
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    errors.manager.emit_message = jpegWarned;
    return &errors.manager;
}

SDL_Surface* decodeJpeg(const unsigned char* data, std::size_t size, std::string& error)
{
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpegErrors(errors);
    info.client_data = &errors;
    // Only plain data lives across the jump; the surface is freed on the way out.
    SDL_Surface* volatile surface = nullptr;
    // Comes before the first libjpeg call, since an error in any of them jumps here. `info` starts
    // zeroed, so destroying it works even if creating it failed, and `surface` is volatile so that
    // a value assigned after setjmp is still the one freed.
    if (setjmp(errors.failed)) {
        jpeg_destroy_decompress(&info);
        SDL_FreeSurface(surface);
        error = errors.message;
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Has to stand between reading the header, which picks a default output format, and starting
    // the decoder, which fixes it. The fourth byte of each pixel comes out opaque.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The output size is settled only once decompression has started.
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(info.output_width),
                                             static_cast<int>(info.output_height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::snprintf(errors.message, sizeof errors.message, "%s", SDL_GetError());
        // Takes the same way out as a libjpeg error; `surface` is null then, which SDL_FreeSurface
        // accepts.
        std::longjmp(errors.failed, 1);
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = static_cast<JSAMPROW>(surface->pixels) +
                       static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(surface->pitch);
        // Moves `output_scanline` on by the rows it delivered, which is what ends the loop.
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return surface;
}

// Writes 24-bit RGB rows to an open file; false with `error` set when libjpeg gives up.
bool encodeJpeg(SDL_Surface* rgb, std::FILE* file, int quality, std::string& error)
{
    jpeg_compress_struct info{};
    JpegErrors errors{};
    info.err = jpegErrors(errors);
    info.client_data = &errors;
    // Frees only the compressor: the surface and the open file stay the caller's on both outcomes.
    if (setjmp(errors.failed)) {
        jpeg_destroy_compress(&info);
        error = errors.message;
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(rgb->w);
    info.image_height = static_cast<JDIMENSION>(rgb->h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on `in_color_space`, so that is set earlier; they also reset the
    // quantisation tables, so the quality is set later.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Rows are stepped by pitch because SDL pads them to four bytes: at width 5 a row has 15
        // bytes of pixels but a pitch of 16, so row 2 starts at byte 32, not 30.
        JSAMPROW row = static_cast<JSAMPROW>(rgb->pixels) +
                       static_cast<std::size_t>(info.next_scanline) * static_cast<std::size_t>(rgb->pitch);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::optional<PictureCodec::Format> PictureCodec::formatOf(const unsigned char* data, std::size_t size)
{
    static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size is tested first, so input shorter than a signature, empty input included, is never
    // read past its end.
    if (size >= sizeof png && std::memcmp(data, png, sizeof png) == 0) return Format::Png;
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return Format::Jpeg;
    return std::nullopt;
}

SDL_Surface* PictureCodec::read(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        error = "cannot read " + path;
        return nullptr;
    }
    // Goes by content alone: a JPEG named .png is still decoded as a JPEG.
    const std::optional<Format> format = formatOf(bytes.data(), bytes.size());
    if (!format) {
        error = path + ": not a PNG or JPEG picture";
        return nullptr;
    }
    SDL_Surface* surface = decode(bytes.data(), bytes.size(), *format, error);
    if (!surface) error = path + ": " + error;
    return surface;
}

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
    // The 0 says the pixels are already 8-bit, so libpng has nothing to scale down.
    bool written = png_image_write_to_file(&image, path.c_str(), 0, rgba->pixels, rgba->pitch, nullptr) != 0;
    if (!written) error = image.message;
    png_image_free(&image);
    SDL_FreeSurface(rgba);
    return written;
}

bool PictureCodec::writeJpeg(SDL_Surface* surface, const std::string& path, int quality, std::string& error)
{
    // Checked, like the conversion below, before the file is opened: "wb" empties an existing
    // file, and a refused call leaves it untouched.
    if (quality < 1 || quality > 100) {
        error = "JPEG quality " + std::to_string(quality) + " is not from 1 to 100";
        return false;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) {
        error = SDL_GetError();
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        SDL_FreeSurface(rgb);
        return false;
    }
    // The file is still open whatever this returns. The condition below calls fclose first, so it
    // is closed after a failed encode too, and the encoder's message is then kept rather than
    // replaced.
    bool written = encodeJpeg(rgb, file, quality, error);
    SDL_FreeSurface(rgb);
    // A full disk shows only when the last buffer goes out.
    if (std::fclose(file) != 0 && written) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        written = false;
    }
    // Half a picture would pass for a whole one to whoever reads the folder next.
    if (!written) std::remove(path.c_str());
    return written;
}

}  // namespace engine
