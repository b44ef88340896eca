/*
 * Converts between PNG or JPEG bytes and engine textures with libpng and TurboJPEG. Decoding picks
 * the format from the leading bytes, checks the declared size against the limits before a pixel
 * buffer is allocated, decodes into that buffer and hands it to the texture only when everything
 * succeeded. A picture that is refused therefore leaves the texture as it was. Texture pixels run
 * bottom row first while image files run top row first, so each path flips the rows, by row
 * pointers, a copy or a TurboJPEG flag.
 */
#include "bridge/pictures/ImageCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <png.h>
#include <turbojpeg.h>

#include "bridge/pictures/Picture.h"
#include "engine/settings/SettingsStore.h"

namespace Havlora {

namespace {

static_assert(sizeof(engine::Color32) == 4, "decoders write RGBA bytes straight into Color32 pixels");

// Top-first RGBA rows of a texture.
std::vector<std::uint8_t> TopFirstRGBA(const engine::Texture2D& texture) {
    const int w = texture.Width();
    const int h = texture.Height();
    const auto pixels = texture.GetPixels32();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        // Reads the source from its last row upwards: with h = 3, output row 0 comes from pixel
        // row 2 and output row 2 from pixel row 0.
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

void CheckSize(std::int64_t width, std::int64_t height, const DecodeLimits& limits) {
    // The hard maximum holds even when a caller passes larger limits.
    const std::int64_t maxPixels = std::min(limits.maxPixels, ImageCodec::hardMaxPixels);
    // Both sides are bounded before they are multiplied, so the product is formed only from values
    // up to maxSide. With a limit of 1,000,000 pixels, 1000 x 1000 passes and 1001 x 1000 is
    // refused. Zero and negative sides are refused here too, so the decoders can index the last
    // row without a check of their own.
    if (width <= 0 || height <= 0 || width > ImageCodec::maxSide || height > ImageCodec::maxSide ||
        width * height > maxPixels) {
        throw ImageDecodeError("image size " + std::to_string(width) + " x " + std::to_string(height) +
                               " is out of bounds (at most " + std::to_string(maxPixels) + " pixels)");
    }
}

// Bottom-first pixels of the declared size, for a decoder to write into.
std::vector<engine::Color32> PixelBuffer(int width, int height) {
    return std::vector<engine::Color32>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// Called as the last step of both decoders. Size and pixels are replaced; the texture keeps its
// format and its choice of mipmaps.
void Fill(engine::Texture2D& texture, int width, int height, const std::vector<engine::Color32>& pixels) {
    texture.Reinitialize(width, height, texture.Format(), texture.HasMipMap());
    texture.SetPixels32(pixels);
}

// ---- PNG ----

// libpng reports fatal errors through a function that must not return: it jumps back to the
// setjmp of the phase that is running. Those phases hold only trivially destructible locals.
struct PngSource {
    // A view, not a copy: the caller's bytes must stay alive until decoding ends.
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    char message[256] = {};
};

void PngRead(png_structp png, png_bytep out, std::size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding to offset, so a huge length cannot wrap around.
    // With 100 bytes and offset 96, a request for 8 fails because 4 remain. png_error does not
    // return, so the copy below is not reached.
    if (length > source->bytes.size() - source->offset) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, source->bytes.data() + source->offset, length);
    source->offset += length;
}

void PngError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    // Copied into the source, which outlives the jump, so DecodePNG can put the text into its
    // exception. Longer messages are cut to fit the buffer.
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which prints to stderr. A PNG with mere warnings is still
// decoded, unlike a JPEG with warnings.
void PngWarning(png_structp, png_const_charp) {}

// Owns the two libpng structs, so they are freed when DecodePNG leaves by an exception. It keeps
// the address of the source as both error and read context, so the source must outlive it.
class PngReader {
public:
    explicit PngReader(PngSource& source)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, PngError, PngWarning)) {
        if (png_ != nullptr) {
            info_ = png_create_info_struct(png_);
        }
        if (png_ == nullptr || info_ == nullptr) {
            // Freed by hand, since the destructor does not run for an object whose constructor
            // throws. libpng accepts a missing info struct or reader here.
            png_destroy_read_struct(&png_, &info_, nullptr);
            throw ImageDecodeError("PNG: libpng could not make a reader");
        }
        png_set_read_fn(png_, &source, PngRead);
    }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// The header, and the transforms to 8-bit RGBA; no pixel is read. False on a libpng error.
bool PngReadHeader(png_structp png, png_infop info) {
    // Returns 0 when the jump point is set and non-zero when PngError jumps back. Each phase sets
    // its own, because jumping into a function that has already returned is undefined behaviour.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_info(png, info);
    // Together these bring the PNG colour types to four 8-bit channels: palettes and low-depth
    // grey are expanded, transparency chunks become alpha, 16-bit samples lose their low byte,
    // grey becomes RGB, and pictures without alpha get an opaque one.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Has to be requested before the update below, which fixes the row layout; png_read_image then
    // runs the passes of an interlaced file over the same rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

// Rows must hold one pointer per image row, each with room for a full row of the layout set up by
// PngReadHeader.
bool PngReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_image(png, rows);
    return true;
}

void DecodePNG(engine::Texture2D& texture, std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    // Declared before the reader, so it is destroyed after it.
    PngSource source{bytes};
    const PngReader reader(source);
    png_structp png = reader.Png();
    // libpng refuses larger headers itself, and bounds what it takes for ancillary chunks.
    const auto side = static_cast<png_uint_32>(std::min<std::int64_t>(
        ImageCodec::maxSide,
        std::max<std::int64_t>(1, std::min(limits.maxPixels, ImageCodec::hardMaxPixels))));
    png_set_user_limits(png, side, side);
    png_set_chunk_malloc_max(png, ImageCodec::maxPngChunkBytes);
    png_set_chunk_cache_max(png, ImageCodec::maxPngCachedChunks);
    if (!PngReadHeader(png, reader.Info())) {
        throw ImageDecodeError(std::string("PNG: ") + source.message);
    }
    const png_uint_32 width = png_get_image_width(png, reader.Info());
    const png_uint_32 height = png_get_image_height(png, reader.Info());
    CheckSize(width, height, limits);
    // libpng writes this many bytes through each row pointer. Anything but four per pixel would
    // overrun the buffer or misplace the pixels.
    if (png_get_rowbytes(png, reader.Info()) != static_cast<std::size_t>(width) * 4) {
        throw ImageDecodeError("PNG: unsupported pixel layout");
    }
    auto pixels = PixelBuffer(static_cast<int>(width), static_cast<int>(height));
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        // Turns the picture over without a second copy: with height 3, file row 0 is written to
        // the pixels from 2 * width on, and file row 2 to those from 0.
        rows[y] = reinterpret_cast<png_bytep>(&pixels[static_cast<std::size_t>(height - 1 - y) * width]);
    }
    if (!PngReadRows(png, rows.data())) {
        throw ImageDecodeError(std::string("PNG: ") + source.message);
    }
    Fill(texture, static_cast<int>(width), static_cast<int>(height), pixels);
}

// ---- JPEG ----

struct TurboJpegHandle {
    void operator()(tjhandle handle) const { tjDestroy(handle); }
};
using TurboJpeg = std::unique_ptr<void, TurboJpegHandle>;

// Takes ownership of the handle. When none was made, the error text can only be asked for with a
// null handle. This is a runtime_error rather than an ImageDecodeError, as the picture is not at
// fault.
TurboJpeg MakeTurboJpeg(tjhandle handle, const char* what) {
    if (handle == nullptr) {
        throw std::runtime_error(std::string("TurboJPEG could not make a ") + what + ": " +
                                 tjGetErrorStr2(nullptr));
    }
    return TurboJpeg(handle);
}

void DecodeJPEG(engine::Texture2D& texture, std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    const TurboJpeg jpeg = MakeTurboJpeg(tjInitDecompress(), "decompressor");
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(jpeg.get(), bytes.data(), size, &width, &height, &subsampling, &colorspace) !=
        0) {
        throw ImageDecodeError(std::string("JPEG: ") + tjGetErrorStr2(jpeg.get()));
    }
    // Before anything is decoded: a progressive file buffers the whole picture's coefficients.
    CheckSize(width, height, limits);
    auto pixels = PixelBuffer(width, height);
    // Warnings (a truncated file, corrupt data) are refusals too; a picture with more scans than
    // a real one has is refused rather than decoded pass after pass.
    const int flags = TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    // Passing the header's own width and height means no scaling. The pitch of width * 4 matches
    // tightly packed Color32 rows, and the bottom-up flag writes them in texture order, so no flip
    // is needed afterwards.
    if (tjDecompress2(jpeg.get(), bytes.data(), size, reinterpret_cast<unsigned char*>(pixels.data()), width,
                      width * 4, height, TJPF_RGBA, flags) != 0) {
        throw ImageDecodeError(std::string("JPEG: ") + tjGetErrorStr2(jpeg.get()));
    }
    Fill(texture, width, height, pixels);
}

} // namespace

DecodeLimits DecodeLimits::FromSettings(const engine::SettingsStore& settings) {
    const std::int64_t value = settings.GetInt(maxPixelsKey, static_cast<int>(defaultMaxPixels));
    // A setting outside 1 to hardMaxPixels falls back to the default instead of being clamped: 0
    // or a negative number gives defaultMaxPixels, not 1.
    return DecodeLimits{value >= 1 && value <= ImageCodec::hardMaxPixels ? value : defaultMaxPixels};
}

DecodeLimits DecodeLimits::For(PictureType type, const engine::SettingsStore& settings) {
    DecodeLimits limits = FromSettings(settings);
    if (type == PictureType::Avatar) {
        // Only ever tightens the limit: a setting below avatarMaxPixels also holds for avatars.
        limits.maxPixels = std::min(limits.maxPixels, avatarMaxPixels);
    }
    return limits;
}

bool ImageCodec::IsPNG(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length is tested first, so shorter input, even empty, is answered with false and not
    // read past its end.
    return bytes.size() >= sizeof signature && std::memcmp(bytes.data(), signature, sizeof signature) == 0;
}

bool ImageCodec::IsJPEG(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Encodes twice through libpng's simplified API: the first pass only measures, the second writes
// into a buffer of that size. The row stride of 0 stands for tightly packed rows, which is how
// TopFirstRGBA lays them out.
std::vector<std::uint8_t> ImageCodec::EncodeToPNG(const engine::Texture2D& texture) {
    const auto rgba = TopFirstRGBA(texture);
    png_image image;
    // The simplified API requires a zeroed struct with the version set before its first call.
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
    // The second call stores the number of bytes it really wrote in size, so the vector is cut to
    // that.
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
    const auto pixels = texture.GetPixels32();
    const TurboJpeg jpeg = MakeTurboJpeg(tjInitCompress(), "compressor");
    // A null buffer with size 0 makes TurboJPEG allocate the output itself, so it has to be
    // released with tjFree.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The bottom-up flag lets the texture's rows be read in place, without the copy the PNG path
    // makes. Alpha is lost, as JPEG has no such channel.
    const int failed = tjCompress2(jpeg.get(), reinterpret_cast<const unsigned char*>(pixels.data()), w,
                                   w * 4, h, TJPF_RGBA, &buffer, &size, TJSAMP_420, quality, TJFLAG_BOTTOMUP);
    // Takes ownership before the result is checked, so the buffer is also freed when the error
    // below is thrown or copying it fails.
    const std::unique_ptr<unsigned char, decltype(&tjFree)> owned(buffer, &tjFree);
    if (failed != 0) {
        throw std::runtime_error(std::string("JPEG encoding failed: ") + tjGetErrorStr2(jpeg.get()));
    }
    return std::vector<std::uint8_t>(buffer, buffer + size);
}

// Goes by content, not by file name: a JPEG named as a PNG still loads. Input that is empty or of
// another format throws ImageDecodeError, as do pictures that are damaged or exceed the limits.
void ImageCodec::LoadImage(engine::Texture2D& texture, std::span<const std::uint8_t> bytes,
                           const DecodeLimits& limits) {
    if (IsPNG(bytes)) {
        DecodePNG(texture, bytes, limits);
    } else if (IsJPEG(bytes)) {
        DecodeJPEG(texture, bytes, limits);
    } else {
        throw ImageDecodeError("not a PNG or JPEG image (" + std::to_string(bytes.size()) + " bytes)");
    }
}

} // namespace Havlora
