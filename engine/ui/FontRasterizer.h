#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Turns glyphs into coverage bitmaps with FreeType, from a font file that fontconfig finds for a
// family name (falling back to "DejaVu Sans", then to the file of its Debian package). Faces and
// glyphs are kept once made. One class-wide instance serves every painter, on the main thread.
class FontRasterizer {
public:
    // One glyph at one pixel size. Coverage rows run from the top, 0 to 255.
    struct Glyph {
        int width = 0;
        int height = 0;
        // From the pen on the baseline to the bitmap's left edge, and up to its top edge.
        int left = 0;
        int top = 0;
        // How far the pen moves after it, in pixels.
        float advance = 0;
        std::vector<std::uint8_t> coverage;
    };
    // Of a face at one pixel size, in pixels: above the baseline, and below it (negative).
    struct LineMetrics {
        float ascender = 0;
        float descender = 0;
    };

    static FontRasterizer& Shared();

    FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;
    ~FontRasterizer();

    // Sizes are clamped to [1, MaxPixelSize].
    static constexpr int MaxPixelSize = 512;

    // The font file used for a family name; empty when none could be loaded.
    std::string FontFile(const std::string& family);
    // False when no font could be loaded for the family: nothing is drawn then.
    bool GetLineMetrics(const std::string& family, int pixelSize, LineMetrics& metrics);
    // The glyph of a code point; an empty one for control characters and code points the face
    // lacks (which advance by half the size). Null when no font could be loaded. The glyph stays
    // valid until the next call of Trim.
    const Glyph* GetGlyph(const std::string& family, char32_t codePoint, int pixelSize);
    // Drops the kept glyphs once there are many.
    void Trim();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
