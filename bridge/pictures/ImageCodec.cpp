#include "bridge/pictures/ImageCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include <jpeglib.h>
#include <png.h>

namespace Havlora {

namespace {

// Top-first RGBA rows of a texture.
std::vector<std::uint8_t> TopFirstRGBA(const engine::Texture2D& texture) {
    const int w = texture.Width();
    const int h = texture.Height();
    const auto pixels = texture.GetPixels32();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = &pixels[static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w)];
        auto* out = &rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4];
        for (int x = 0; x < w; ++x) {
            out[4 * x] = row[x].r;
            out[4 * x + 1] = row[x].g;
            out[4 * x + 2] = row[x].b;
            out[4 * x + 3] = row[x].a;
        }
    }
    return rgba;
}

void CheckSize(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0 || width > ImageCodec::maxSide || height > ImageCodec::maxSide ||
        width * height > ImageCodec::maxPixels) {
        throw ImageDecodeError("image size " + std::to_string(width) + " x " + std::to_string(height) +
                               " is out of bounds");
    }
}

// Top-first RGBA rows into the texture, resized to them.
void Fill(engine::Texture2D& texture, int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row =
            &rgba[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4];
        auto* out = &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
        for (int x = 0; x < width; ++x) {
            out[x] = engine::Color32{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
        }
    }
    texture.Reinitialize(width, height, texture.Format(), texture.HasMipMap());
    texture.SetPixels32(pixels);
}

void DecodePNG(engine::Texture2D& texture, std::span<const std::uint8_t> bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        throw ImageDecodeError(std::string("PNG: ") + image.message);
    }
    try {
        CheckSize(image.width, image.height);
    } catch (...) {
        png_image_free(&image);
        throw;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        std::string message = image.message;
        png_image_free(&image);
        throw ImageDecodeError("PNG: " + message);
    }
    Fill(texture, static_cast<int>(image.width), static_cast<int>(image.height), rgba);
}

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back here.
// The functions that set the jump point hold only trivially destructible locals.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

void JpegSilence(j_common_ptr, int) {}

// False with `error->message` set when the bytes are no readable JPEG.
bool DecodeJpegRaw(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& rgb, JDIMENSION& width,
                   JDIMENSION& height, JpegError* error, bool& sizeRefused) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&error->manager);
    error->manager.error_exit = JpegErrorExit;
    error->manager.emit_message = JpegSilence;
    if (setjmp(error->jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = info.output_width;
    height = info.output_height;
    if (width == 0 || height == 0 || width > ImageCodec::maxSide || height > ImageCodec::maxSide ||
        static_cast<std::int64_t>(width) * height > ImageCodec::maxPixels || info.output_components != 3) {
        sizeRefused = true;
        jpeg_destroy_decompress(&info);
        return false;
    }
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(info.output_scanline) * width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

void DecodeJPEG(engine::Texture2D& texture, std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> rgb;
    JDIMENSION width = 0;
    JDIMENSION height = 0;
    JpegError error{};
    bool sizeRefused = false;
    if (!DecodeJpegRaw(bytes, rgb, width, height, &error, sizeRefused)) {
        if (sizeRefused) {
            CheckSize(width, height);
            throw ImageDecodeError("JPEG: unsupported colour layout");
        }
        throw ImageDecodeError(std::string("JPEG: ") + error.message);
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
        rgba[4 * i] = rgb[3 * i];
        rgba[4 * i + 1] = rgb[3 * i + 1];
        rgba[4 * i + 2] = rgb[3 * i + 2];
        rgba[4 * i + 3] = 255;
    }
    Fill(texture, static_cast<int>(width), static_cast<int>(height), rgba);
}

bool EncodeJpegRaw(const std::vector<std::uint8_t>& rgb, int width, int height, int quality,
                   unsigned char** out, unsigned long* outSize, JpegError* error) {
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&error->manager);
    error->manager.error_exit = JpegErrorExit;
    error->manager.emit_message = JpegSilence;
    if (setjmp(error->jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(&rgb[static_cast<std::size_t>(info.next_scanline) * width * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool ImageCodec::IsPNG(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof signature && std::memcmp(bytes.data(), signature, sizeof signature) == 0;
}

bool ImageCodec::IsJPEG(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::vector<std::uint8_t> ImageCodec::EncodeToPNG(const engine::Texture2D& texture) {
    const auto rgba = TopFirstRGBA(texture);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.Width());
    image.height = static_cast<png_uint_32>(texture.Height());
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr) == 0) {
        throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
    }
    std::vector<std::uint8_t> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr) == 0) {
        throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
    }
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> ImageCodec::EncodeToJPG(const engine::Texture2D& texture, int quality) {
    if (quality < 1 || quality > 100) {
        throw std::invalid_argument("JPEG quality must be between 1 and 100");
    }
    const int w = texture.Width();
    const int h = texture.Height();
    if (w <= 0 || h <= 0) {
        throw std::invalid_argument("cannot encode an empty texture");
    }
    const auto rgba = TopFirstRGBA(texture);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    for (std::size_t i = 0, n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h); i < n; ++i) {
        rgb[3 * i] = rgba[4 * i];
        rgb[3 * i + 1] = rgba[4 * i + 1];
        rgb[3 * i + 2] = rgba[4 * i + 2];
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    JpegError error{};
    const bool ok = EncodeJpegRaw(rgb, w, h, quality, &buffer, &size, &error);
    std::vector<std::uint8_t> out;
    if (ok) {
        out.assign(buffer, buffer + size);
    }
    std::free(buffer);
    if (!ok) {
        throw std::runtime_error(std::string("JPEG encoding failed: ") + error.message);
    }
    return out;
}

void ImageCodec::LoadImage(engine::Texture2D& texture, std::span<const std::uint8_t> bytes) {
    if (IsPNG(bytes)) {
        DecodePNG(texture, bytes);
    } else if (IsJPEG(bytes)) {
        DecodeJPEG(texture, bytes);
    } else {
        throw ImageDecodeError("not a PNG or JPEG image (" + std::to_string(bytes.size()) + " bytes)");
    }
}

} // namespace Havlora
