/*
 * Finds a font file for a family name, opens it with FreeType and renders glyphs into tightly
 * packed coverage bitmaps. Requests go through Impl::Face, which maps the family to a file and the
 * file to a face, remembering both. GetGlyph then looks in the glyph cache before rendering. Faces
 * last as long as the rasterizer, while glyphs last until Trim empties the cache, so pointers from
 * GetGlyph must not be held across it.
 */
#include "engine/ui/FontRasterizer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

constexpr const char* FallbackFamily = "DejaVu Sans";
constexpr const char* FallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Checked only in Trim, so the cache can grow past it between calls.
constexpr std::size_t MaxKeptGlyphs = 8192;

// Keyed by face rather than family, so families that resolve to the same file share their glyphs.
struct GlyphKey {
    FT_Face face = nullptr;
    char32_t codePoint = 0;
    int pixelSize = 0;
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& key) const {
        std::size_t h = std::hash<const void*>{}(key.face);
        // Clamped sizes reach at most 512 and fit in the low 16 bits, so they do not overlap the
        // code point.
        h ^= std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(key.codePoint) << 16U) ^
                                        static_cast<std::uint64_t>(key.pixelSize)) +
             0x9e3779b97f4a7c15ULL + (h << 6U) + (h >> 2U);
        return h;
    }
};

int ClampSize(int pixelSize) {
    return std::clamp(pixelSize, 1, FontRasterizer::MaxPixelSize);
}

} // namespace

struct FontRasterizer::Impl {
    FT_Library library = nullptr;
    FcConfig* config = nullptr;
    bool configTried = false;
    // Family name to font file ("" when none), and file to its face (null when it failed).
    std::map<std::string, std::string> files;
    std::map<std::string, FT_Face> faces;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs;

    // Faces belong to the library and must be released before it, as FT_Done_FreeType frees those
    // still open.
    ~Impl() {
        for (auto& [path, face] : faces) {
            if (face != nullptr) {
                FT_Done_Face(face);
            }
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
        if (config != nullptr) {
            FcConfigDestroy(config);
        }
    }

    std::string MatchFile(const std::string& family) {
        if (!configTried) {
            // Set before the attempt, so a failed load is not repeated for each new family.
            configTried = true;
            config = FcInitLoadConfigAndFonts();
        }
        std::string found;
        if (config != nullptr) {
            FcPattern* pattern = FcPatternCreate();
            if (!family.empty()) {
                FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
            }
            // Added after the requested family, so it is the second choice.
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(FallbackFamily));
            FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
            // Fontconfig expects both substitutions on the pattern before FcFontMatch.
            FcConfigSubstitute(config, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
                FcChar8* file = nullptr;
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
                    // The string belongs to the match and must be copied before the pattern is
                    // destroyed.
                    found = reinterpret_cast<const char*>(file);
                }
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
        std::error_code error;
        // The error_code overload reports a bad path as false instead of throwing.
        if (found.empty() || !std::filesystem::is_regular_file(found, error)) {
            found = FallbackFile;
        }
        return found;
    }

    FT_Face Face(const std::string& family) {
        auto file = files.find(family);
        if (file == files.end()) {
            file = files.emplace(family, MatchFile(family)).first;
        }
        const std::string& path = file->second;
        auto face = faces.find(path);
        if (face != faces.end()) {
            return face->second;
        }
        FT_Face made = nullptr;
        if (library == nullptr && FT_Init_FreeType(&library) != 0) {
            library = nullptr;
        }
        if (library == nullptr || FT_New_Face(library, path.c_str(), 0, &made) != 0) {
            made = nullptr;
        }
        // A null face is stored too, so a file that failed to open is not tried again.
        faces.emplace(path, made);
        return made;
    }
};

FontRasterizer& FontRasterizer::Shared() {
    static FontRasterizer instance;
    return instance;
}

FontRasterizer::FontRasterizer() : impl_(std::make_unique<Impl>()) {}

FontRasterizer::~FontRasterizer() = default;

std::string FontRasterizer::FontFile(const std::string& family) {
    // Face has already filled the files entry, so the lookup finds it.
    return impl_->Face(family) == nullptr ? std::string() : impl_->files[family];
}

bool FontRasterizer::GetLineMetrics(const std::string& family, int pixelSize, LineMetrics& metrics) {
    FT_Face face = impl_->Face(family);
    // A width of 0 means the same as the height. On failure the metrics are left untouched.
    if (face == nullptr || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ClampSize(pixelSize))) != 0) {
        return false;
    }
    // FreeType gives these in 64ths of a pixel: 896 becomes 14.
    metrics.ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    metrics.descender = static_cast<float>(face->size->metrics.descender) / 64.0f;
    return true;
}

const FontRasterizer::Glyph* FontRasterizer::GetGlyph(const std::string& family, char32_t codePoint,
                                                      int pixelSize) {
    FT_Face face = impl_->Face(family);
    if (face == nullptr) {
        return nullptr;
    }
    const int size = ClampSize(pixelSize);
    const GlyphKey key{face, codePoint, size};
    if (auto kept = impl_->glyphs.find(key); kept != impl_->glyphs.end()) {
        return &kept->second;
    }
    Glyph glyph;
    // Index 0 is FreeType's answer for a character the face lacks. Control characters are sent the
    // same way but advance by 0, where a missing one at size 24 advances by 12.
    const FT_UInt index = codePoint < 0x20 ? 0 : FT_Get_Char_Index(face, codePoint);
    if (index == 0) {
        glyph.advance = codePoint < 0x20 ? 0.0f : static_cast<float>(size) / 2;
    } else if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0 &&
               FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0 &&
               face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY &&
               face->glyph->bitmap.pitch >= static_cast<int>(face->glyph->bitmap.width)) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        glyph.left = face->glyph->bitmap_left;
        glyph.top = face->glyph->bitmap_top;
        glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
        glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
        for (int row = 0; row < glyph.height; ++row) {
            // Source rows may be padded. With width 5 and pitch 8, row 2 is read from offset 16
            // and written at 10.
            const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            std::copy_n(source, glyph.width,
                        glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
        }
    } else {
        glyph.advance = static_cast<float>(size) / 2;
    }
    // Rehashing an unordered_map does not move its elements, so the pointer survives later
    // insertions.
    return &impl_->glyphs.emplace(key, std::move(glyph)).first->second;
}

void FontRasterizer::Trim() {
    if (impl_->glyphs.size() > MaxKeptGlyphs) {
        impl_->glyphs.clear();
    }
}

} // namespace engine
