#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Screen;

// Byte layout of one pixel; every format keeps 8 bits per channel.
enum class TextureFormat { RGBA32, RGB24, ARGB32 };

int BytesPerPixel(TextureFormat format);

// Float channel to 8 bits: clamped to [0, 1], rounded to nearest.
std::uint8_t ToByte(float channel);
Color32 ToColor32(const Color& color);
Color ToColor(const Color32& color);

// One pixel's bytes in a format, for code that walks raw texture data.
Color32 DecodePixel(const std::uint8_t* bytes, TextureFormat format);
void EncodePixel(std::uint8_t* bytes, TextureFormat format, const Color32& color);

// A picture held in memory: rows stored from the bottom, 8-bit channels in the format's order.
// There is no GPU, so Apply only counts uploads.
class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    bool HasMipMap() const { return mipChain_; }

    // All pixels row by row from the bottom; a format without alpha reads it as 1.
    std::vector<Color> GetPixels() const;
    void SetPixels(std::span<const Color> pixels);
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(std::span<const Color32> pixels);
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    Color32 GetPixel32(int x, int y) const;

    // New size, same format; the pixels start cleared.
    void Resize(int width, int height);
    void Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    void Apply() { ++applyCount_; }
    int ApplyCount() const { return applyCount_; }

    // Raw bytes in storage order, for encoders and decoders.
    std::span<const std::uint8_t> GetRawData() const { return data_; }
    // The same bytes for writing in place, for programs that fill a whole texture each frame.
    std::span<std::uint8_t> WritableRawData() { return data_; }
    void LoadRawData(std::span<const std::uint8_t> bytes);
    // New size, same format, with `bytes` (width x height pixels in storage order) taken over as
    // the pixels without a copy.
    void AdoptRawData(int width, int height, std::vector<std::uint8_t>&& bytes);

    // Copies the screen rectangle `source` (position truncated to whole pixels) to (destX, destY).
    void ReadPixels(const Rect& source, int destX, int destY, const Screen& screen);

private:
    std::size_t Offset(int x, int y) const;
    void Write(std::size_t offset, const Color32& color);
    Color32 Read(std::size_t offset) const;

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = true;
    int applyCount_ = 0;
    std::vector<std::uint8_t> data_;
};

} // namespace engine
