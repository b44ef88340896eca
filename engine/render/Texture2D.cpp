/*
 * Keeps a picture as one packed byte array in one of three formats and converts it to and from
 * byte or float colours. Rows follow each other without padding. Single-pixel calls get a checked
 * position from Offset and pass it to Read or Write, while whole-picture calls check or derive the
 * total size once and then walk the array. The width, height, format and array length must agree,
 * so Reinitialize and AdoptRawData validate their input before changing any of them.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/render/Screen.h"

namespace engine {

int BytesPerPixel(TextureFormat format) {
    switch (format) {
    case TextureFormat::RGBA32:
    case TextureFormat::ARGB32:
        return 4;
    case TextureFormat::RGB24:
        return 3;
    }
    throw std::invalid_argument("unknown texture format");
}

// Clamps to 0..1, then rounds to the nearest byte: 0.5 becomes 127.5 and ends as 128. A byte
// turned into a float by ToColor comes back as the same byte.
std::uint8_t ToByte(float channel) {
    // Written this way round so NaN lands on 0 too.
    if (!(channel > 0.0f)) {
        return 0;
    }
    if (channel >= 1.0f) {
        return 255;
    }
    // Half away from zero; the sum is exact in double, so values just under a half stay down.
    return static_cast<std::uint8_t>(static_cast<double>(channel * 255.0f) + 0.5);
}

Color32 ToColor32(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

namespace {

// Every byte's channel value, so bulk reads cost no division.
const std::array<float, 256>& ByteToFloat() {
    // Built on the first call, and only once even if several threads arrive together, as the
    // language guarantees for a local static.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            t[static_cast<std::size_t>(i)] = static_cast<float>(i) / 255.0f;
        }
        return t;
    }();
    return table;
}

} // namespace

Color ToColor(const Color32& color) {
    const auto& f = ByteToFloat();
    return {f[color.r], f[color.g], f[color.b], f[color.a]};
}

namespace {

// Must run before the sizes are cast to std::size_t, where a negative number would become a huge
// one.
void CheckSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("texture size must be positive, got " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
}

} // namespace

// The formats differ in memory order: ARGB32 bytes 255, 10, 20, 30 read as red 10, green 20, blue
// 30, alpha 255. RGB24 stores no alpha and reads as opaque. An unknown format gives a default
// colour here, while BytesPerPixel throws.
Color32 DecodePixel(const std::uint8_t* p, TextureFormat format) {
    switch (format) {
    case TextureFormat::RGBA32:
        return {p[0], p[1], p[2], p[3]};
    case TextureFormat::ARGB32:
        return {p[1], p[2], p[3], p[0]};
    case TextureFormat::RGB24:
        return {p[0], p[1], p[2], 255};
    }
    return {};
}

// The inverse of DecodePixel, except that RGB24 drops the alpha, so a half-transparent colour
// reads back opaque. The caller provides BytesPerPixel(format) bytes at p; an unknown format
// writes nothing.
void EncodePixel(std::uint8_t* p, TextureFormat format, const Color32& c) {
    switch (format) {
    case TextureFormat::RGBA32:
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
        break;
    case TextureFormat::ARGB32:
        p[0] = c.a;
        p[1] = c.r;
        p[2] = c.g;
        p[3] = c.b;
        break;
    case TextureFormat::RGB24:
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        break;
    }
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) {
    Reinitialize(width, height, format, mipChain);
}

// The old picture is not scaled or kept: every byte becomes 0.
void Texture2D::Resize(int width, int height) {
    Reinitialize(width, height, format_, mipChain_);
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    CheckSize(width, height);
    // Worked out before any field changes, so a bad size or an unknown format throws and leaves
    // the texture as it was.
    const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                       static_cast<std::size_t>(BytesPerPixel(format));
    width_ = width;
    height_ = height;
    format_ = format;
    mipChain_ = mipChain;
    // All zero is transparent black in the formats with alpha and reads as opaque black in RGB24.
    data_.assign(bytes, 0);
}

// Turns a pixel position into a byte position and throws outside the picture. In an RGBA32 texture
// 4 wide, pixel (1, 2) is at (2 * 4 + 1) * 4 = 36. The casts come before the multiplication so
// that a large picture does not overflow int.
std::size_t Texture2D::Offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside " +
                                std::to_string(width_) + " x " + std::to_string(height_));
    }
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
           static_cast<std::size_t>(BytesPerPixel(format_));
}

// Does no bounds check, like Read: the offset must come from Offset or be a pixel index below
// width * height times the bytes per pixel.
void Texture2D::Write(std::size_t offset, const Color32& c) {
    EncodePixel(data_.data() + offset, format_, c);
}

Color32 Texture2D::Read(std::size_t offset) const {
    return DecodePixel(data_.data() + offset, format_);
}

// Returns a copy in row order: pixel (x, y) is at index y * width + x, the order SetPixels32
// expects.
std::vector<Color32> Texture2D::GetPixels32() const {
    const auto count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    const auto step = static_cast<std::size_t>(BytesPerPixel(format_));
    std::vector<Color32> pixels(count);
    for (std::size_t i = 0; i < count; ++i) {
        pixels[i] = Read(i * step);
    }
    return pixels;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    const auto count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // Checked before the first write, so a wrong count leaves the picture untouched.
    if (pixels.size() != count) {
        throw std::invalid_argument("expected " + std::to_string(count) + " pixels, got " +
                                    std::to_string(pixels.size()));
    }
    const auto step = static_cast<std::size_t>(BytesPerPixel(format_));
    for (std::size_t i = 0; i < count; ++i) {
        Write(i * step, pixels[i]);
    }
}

// Repeats the byte orders of DecodePixel to keep the format switch out of the loop; a change to a
// layout must be made in both places.
std::vector<Color> Texture2D::GetPixels() const {
    const auto count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    std::vector<Color> pixels(count);
    const auto& f = ByteToFloat();
    const std::uint8_t* p = data_.data();
    // One loop per format: these run over whole camera pictures.
    switch (format_) {
    case TextureFormat::RGBA32:
        for (std::size_t i = 0; i < count; ++i, p += 4) {
            pixels[i] = {f[p[0]], f[p[1]], f[p[2]], f[p[3]]};
        }
        break;
    case TextureFormat::ARGB32:
        for (std::size_t i = 0; i < count; ++i, p += 4) {
            pixels[i] = {f[p[1]], f[p[2]], f[p[3]], f[p[0]]};
        }
        break;
    case TextureFormat::RGB24:
        for (std::size_t i = 0; i < count; ++i, p += 3) {
            pixels[i] = {f[p[0]], f[p[1]], f[p[2]], 1.0f};
        }
        break;
    }
    return pixels;
}

void Texture2D::SetPixels(std::span<const Color> pixels) {
    const auto count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (pixels.size() != count) {
        throw std::invalid_argument("expected " + std::to_string(count) + " pixels, got " +
                                    std::to_string(pixels.size()));
    }
    std::uint8_t* p = data_.data();
    switch (format_) {
    case TextureFormat::RGBA32:
        for (const Color& c : pixels) {
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(c.a);
            p += 4;
        }
        break;
    case TextureFormat::ARGB32:
        for (const Color& c : pixels) {
            p[0] = ToByte(c.a);
            p[1] = ToByte(c.r);
            p[2] = ToByte(c.g);
            p[3] = ToByte(c.b);
            p += 4;
        }
        break;
    case TextureFormat::RGB24:
        for (const Color& c : pixels) {
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p += 3;
        }
        break;
    }
}

Color Texture2D::GetPixel(int x, int y) const {
    return ToColor(Read(Offset(x, y)));
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    return Read(Offset(x, y));
}

// The colour is rounded to bytes, so GetPixel may differ slightly from what was set: 0.5 reads
// back as 128 / 255, about 0.502.
void Texture2D::SetPixel(int x, int y, const Color& color) {
    Write(Offset(x, y), ToColor32(color));
}

// The bytes must already be in this texture's format and size: only their number is checked, so
// another channel order with the same length would load with swapped colours.
void Texture2D::LoadRawData(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != data_.size()) {
        throw std::invalid_argument("expected " + std::to_string(data_.size()) + " bytes, got " +
                                    std::to_string(bytes.size()));
    }
    std::copy(bytes.begin(), bytes.end(), data_.begin());
}

// Takes over the caller's buffer without copying pixels, and unlike LoadRawData may change the
// size; the format stays. The move comes after both checks, so when one throws the caller still
// has its bytes.
void Texture2D::AdoptRawData(int width, int height, std::vector<std::uint8_t>&& bytes) {
    CheckSize(width, height);
    const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                          static_cast<std::size_t>(BytesPerPixel(format_));
    if (bytes.size() != expected) {
        throw std::invalid_argument("expected " + std::to_string(expected) + " bytes, got " +
                                    std::to_string(bytes.size()));
    }
    width_ = width;
    height_ = height;
    data_ = std::move(bytes);
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, const Screen& screen) {
    // The casts cut fractions off towards zero: x 10.9 starts at column 10, and a width of 5.9
    // copies 5 columns.
    const int x0 = static_cast<int>(source.x);
    const int y0 = static_cast<int>(source.y);
    const int w = static_cast<int>(source.width);
    const int h = static_cast<int>(source.height);
    // Taking the frame runs a painting that is due, so the pixels read are the current ones.
    const Texture2D& frame = screen.Frame();
    // Both rectangles are checked before anything is copied, so a failed call changes no pixel. An
    // empty rectangle within the bounds copies nothing.
    if (w < 0 || h < 0 || x0 < 0 || y0 < 0 || x0 + w > frame.Width() || y0 + h > frame.Height()) {
        throw std::out_of_range("screen rectangle outside the screen");
    }
    if (destX < 0 || destY < 0 || destX + w > width_ || destY + h > height_) {
        throw std::out_of_range("screen rectangle does not fit the texture");
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Goes through Color32, so the screen and this texture may have different formats.
            Write(Offset(destX + x, destY + y), frame.GetPixel32(x0 + x, y0 + y));
        }
    }
}

} // namespace engine
