/*
 * Checks ImageCodec by round trips through its own encoders and by feeding it files built here
 * with libpng, TurboJPEG or by hand. The helpers first build PNG and JPEG bytes, including headers
 * that declare sizes their data does not hold. The tests then load them into a small texture and
 * compare size, pixels or the text of the ImageDecodeError. A refused load must leave the texture
 * at its old size, which is why the textures start with dimensions unlike the pictures.
 * DecodeLimits, taken from settings and picture type, decides how many pixels a header may
 * declare.
 */
#include "bridge/pictures/ImageCodec.h"

#include <gtest/gtest.h>

#include <png.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bridge/pictures/Picture.h"
#include "engine/settings/MemorySettingsStore.h"

namespace {

using Havlora::DecodeLimits;
using Havlora::ImageCodec;
using Havlora::ImageDecodeError;

// PNG stores its integers with the most significant byte first: 4096 becomes 00 00 10 00.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The length field counts the data alone, while the CRC covers type and data, so start is taken
// after the length is written. An empty chunk such as IEND has length 0 and a CRC over its four
// type bytes. The type must have at least four characters.
void PutChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBigEndian(png,
                 static_cast<std::uint32_t>(crc32(0, &png[start], static_cast<uInt>(png.size() - start))));
}

// A well-formed PNG header declaring the size, with a few bytes of image data behind it: what a
// decompression bomb looks like up to its first pixel.
std::vector<std::uint8_t> DeclaredPng(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    PutChunk(png, "IHDR", header);
    std::vector<std::uint8_t> zeros(64, 0);
    // compressBound gives the worst-case size and compress then stores the real one in size.
    // Without the resize below, the chunk would carry unused bytes behind the zlib stream.
    std::vector<std::uint8_t> data(compressBound(zeros.size()));
    uLongf size = data.size();
    compress(data.data(), &size, zeros.data(), zeros.size());
    data.resize(size);
    PutChunk(png, "IDAT", data);
    PutChunk(png, "IEND", {});
    return png;
}

// A PNG of any layout libpng writes; `rows` are top-first in that layout.
std::vector<std::uint8_t> WritePng(int width, int height, int colorType, int bitDepth, bool interlaced,
                                   std::vector<std::vector<std::uint8_t>> rows,
                                   const std::vector<png_color>& palette = {},
                                   const std::vector<png_byte>& transparency = {}) {
    std::vector<std::uint8_t> out;
    // With no error handlers given and no setjmp here, a libpng error aborts the whole test
    // program, so callers must pass a combination of colour type, depth and rows that libpng
    // accepts.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands out its output piece by piece; the callback finds the vector again through the
    // io pointer and appends to it, so out must outlive the writer.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, std::size_t length) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth,
                 colorType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    if (!transparency.empty()) {
        png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
    }
    png_write_info(png, info);
    // png_write_image takes one pointer per row and runs the interlace passes itself. The pointers
    // are not const, which is why rows is taken by value.
    std::vector<png_bytep> pointers;
    for (auto& row : rows) {
        pointers.push_back(row.data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Returns an empty vector if TurboJPEG fails. A pitch of 0 means rows without padding, so pixels
// must hold width x height x the bytes of one pixel.
std::vector<std::uint8_t> CompressJpeg(const std::vector<std::uint8_t>& pixels, int width, int height,
                                       int pixelFormat, int subsampling, int flags) {
    tjhandle handle = tjInitCompress();
    // A null buffer lets TurboJPEG allocate the output, which must then go back through tjFree and
    // not delete or free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int failed = tjCompress2(handle, pixels.data(), width, 0, height, pixelFormat, &buffer, &size,
                                   subsampling, 90, flags);
    std::vector<std::uint8_t> out;
    if (failed == 0) {
        out.assign(buffer, buffer + size);
    }
    tjFree(buffer);
    tjDestroy(handle);
    return out;
}

// The pixels are RGB with equal channels, so the file still has three components and subsampled
// colour, unlike one made from TJPF_GRAY.
std::vector<std::uint8_t> GreyJpeg(int width, int height, int flags = 0) {
    return CompressJpeg(std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3, 128), width,
                        height, TJPF_RGB, TJSAMP_420, flags);
}

// The frame header's declared size changed, the data left as it was.
std::vector<std::uint8_t> WithDeclaredSize(std::vector<std::uint8_t> jpeg, std::uint16_t width,
                                           std::uint16_t height) {
    // Searches for the baseline (C0) or progressive (C2) frame marker. Behind the marker come two
    // length bytes and one precision byte, so height starts at i + 5 and width at i + 7, both high
    // byte first: 4097 is written as 10 01. The loop bound keeps i + 8 inside the file.
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// The reason need only occur somewhere in the error text. An exception of another type is not
// caught here and fails the test. The final width check works because no picture passed in is 3
// wide.
void ExpectRefused(const std::vector<std::uint8_t>& bytes, const DecodeLimits& limits,
                   const std::string& reason) {
    engine::Texture2D texture(3, 3, engine::TextureFormat::RGBA32, false);
    try {
        ImageCodec::LoadImage(texture, bytes, limits);
        ADD_FAILURE() << "accepted; expected a refusal for " << reason;
    } catch (const ImageDecodeError& error) {
        EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
    EXPECT_EQ(texture.Width(), 3);
}

// Red bottom-left corner, blue top-right, so a flipped or mirrored codec shows.
engine::Texture2D Corners(int w, int h) {
    engine::Texture2D texture(w, h, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            texture.SetPixel(x, y, engine::Color{0.5f, 0.5f, 0.5f, 1});
        }
    }
    texture.SetPixel(0, 0, engine::Color{1, 0, 0, 1});
    // The half alpha makes a codec that drops or forces the alpha channel fail the exact
    // comparison as well.
    texture.SetPixel(w - 1, h - 1, engine::Color{0, 0, 1, 0.5f});
    return texture;
}

TEST(ImageCodecTest, PngRoundTripIsExactAndKeepsRowOrder) {
    // Unequal, odd sides show up swapped dimensions and wrong row strides that a square picture
    // could hide.
    const auto source = Corners(7, 5);
    const auto png = ImageCodec::EncodeToPNG(source);
    EXPECT_TRUE(ImageCodec::IsPNG(png));
    // The target starts at 2 x 2, so loading has to resize it.
    engine::Texture2D decoded(2, 2, engine::TextureFormat::RGBA32, false);
    ImageCodec::LoadImage(decoded, png);
    EXPECT_EQ(decoded.Width(), 7);
    EXPECT_EQ(decoded.Height(), 5);
    EXPECT_EQ(decoded.GetPixels32(), source.GetPixels32());
}

TEST(ImageCodecTest, JpegRoundTripIsCloseAndKeepsTheTexturesFormat) {
    // Blocks of colour, large enough for the lossy coder to keep them.
    engine::Texture2D source(32, 16, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            source.SetPixel(x, y, y < 8 ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 1, 1});
        }
    }
    const auto jpg = ImageCodec::EncodeToJPG(source, 95);
    EXPECT_TRUE(ImageCodec::IsJPEG(jpg));
    // The target's format differs from the source's RGBA32, so the check below shows that loading
    // replaces the size but not the format.
    engine::Texture2D decoded(2, 2, engine::TextureFormat::RGB24, false);
    ImageCodec::LoadImage(decoded, jpg);
    EXPECT_EQ(decoded.Format(), engine::TextureFormat::RGB24);
    ASSERT_EQ(decoded.Width(), 32);
    ASSERT_EQ(decoded.Height(), 16);
    // Rows 2 and 13 lie well away from the colour change at row 8, where lossy coding may blend
    // red and blue. The thresholds leave room for the remaining error.
    const auto bottom = decoded.GetPixel32(16, 2);
    const auto top = decoded.GetPixel32(16, 13);
    EXPECT_GT(bottom.r, 230);
    EXPECT_LT(bottom.b, 25);
    EXPECT_GT(top.b, 230);
    EXPECT_LT(top.r, 25);
    // A quality of 0 is a caller's mistake, so it raises invalid_argument and not
    // ImageDecodeError.
    EXPECT_THROW(ImageCodec::EncodeToJPG(source, 0), std::invalid_argument);
}

TEST(ImageCodecTest, BadBytesRaiseAndLeaveTheTextureAlone) {
    const auto png = ImageCodec::EncodeToPNG(Corners(8, 8));
    const auto jpg = ImageCodec::EncodeToJPG(Corners(16, 16));
    std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
        std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2),
        std::vector<std::uint8_t>(jpg.begin(), jpg.begin() + 3),
        std::vector<std::uint8_t>(jpg.begin(), jpg.begin() + 40),
    };
    // A PNG header claiming a huge picture (CRC left wrong, then right does not matter: refused).
    auto huge = png;
    // Offset 16 is the 8-byte signature plus the length and type of the first chunk, 4 bytes each.
    // The width of 8 becomes 0x7F000008, or 2130706440.
    huge[16] = 0x7F; // width's high byte
    bad.push_back(huge);
    // Random garbage after valid signatures.
    std::srand(7);
    // Eight bytes are the full PNG signature; for the JPEG they are its start marker and the
    // beginning of the next segment. Either is enough to send the noise into that format's
    // decoder.
    for (const auto* signature : {&png, &jpg}) {
        auto noisy = std::vector<std::uint8_t>(signature->begin(), signature->begin() + 8);
        for (int i = 0; i < 500; ++i) {
            noisy.push_back(static_cast<std::uint8_t>(std::rand()));
        }
        bad.push_back(noisy);
    }
    // The default limits apply here, and the index in the message tells which entry of the list
    // failed.
    for (std::size_t i = 0; i < bad.size(); ++i) {
        engine::Texture2D texture(3, 3, engine::TextureFormat::RGBA32, false);
        EXPECT_THROW(ImageCodec::LoadImage(texture, bad[i]), ImageDecodeError) << "case " << i;
        EXPECT_EQ(texture.Width(), 3) << "case " << i;
    }
}

TEST(ImageCodecTest, DeclaredSizesBeyondTheBoundAreRefusedBeforeDecoding) {
    const DecodeLimits defaults;
    // Cheap files that would decode to hundreds of megabytes and more.
    ExpectRefused(DeclaredPng(16384, 4096), defaults, "16384 x 4096 is out of bounds");
    // 4097 x 4096 is 16781312 pixels, so this case pins the default bound below that number, while
    // the one above is four times as large. The size in the message can only come from the header,
    // since the image data is just 64 zero bytes.
    ExpectRefused(DeclaredPng(4097, 4096), defaults, "4097 x 4096 is out of bounds");
    // Past each side's cap libpng refuses the header itself.
    ExpectRefused(DeclaredPng(65500, 65500), defaults, "PNG: Invalid IHDR data");
    // 65500 x 65500 is 4290250000, more than a signed 32-bit int can hold, so the product must be
    // formed in a wider type or it could slip under the bound. The progressive flag also covers
    // the second kind of frame header.
    ExpectRefused(WithDeclaredSize(GreyJpeg(16, 16, TJFLAG_PROGRESSIVE), 65500, 65500), defaults,
                  "65500 x 65500 is out of bounds");
    ExpectRefused(WithDeclaredSize(GreyJpeg(16, 16), 4097, 4096), defaults, "4097 x 4096 is out of bounds");
}

TEST(ImageCodecTest, TheBoundIsInclusiveAndComesFromTheSettings) {
    const auto png = ImageCodec::EncodeToPNG(Corners(64, 32));
    const auto jpeg = GreyJpeg(64, 32);
    for (const auto* bytes : {&png, &jpeg}) {
        engine::Texture2D texture(1, 1, engine::TextureFormat::RGBA32, false);
        // 64 x 32 is 2048 pixels: a limit of 2048 accepts the picture and 2047 refuses it. The
        // bound is on the product and not on either side.
        ImageCodec::LoadImage(texture, *bytes, DecodeLimits{64 * 32});
        EXPECT_EQ(texture.Width(), 64);
        ExpectRefused(*bytes, DecodeLimits{64 * 32 - 1}, "64 x 32 is out of bounds");
    }

    engine::MemorySettingsStore settings;
    // With nothing stored under the key, the default applies.
    EXPECT_EQ(DecodeLimits::FromSettings(settings).maxPixels, DecodeLimits::defaultMaxPixels);
    settings.SetInt(DecodeLimits::maxPixelsKey, 1000);
    EXPECT_EQ(DecodeLimits::FromSettings(settings).maxPixels, 1000);
    // Settings that would lift every bound or refuse every picture fall back to the default.
    for (const int bad : {0, -5}) {
        settings.SetInt(DecodeLimits::maxPixelsKey, bad);
        EXPECT_EQ(DecodeLimits::FromSettings(settings).maxPixels, DecodeLimits::defaultMaxPixels);
    }
    // The value still fits an int, so it reaches the check as stored. It is not clamped to the
    // highest allowed bound but discarded for the default.
    settings.SetInt(DecodeLimits::maxPixelsKey, 2'000'000'000);
    EXPECT_EQ(DecodeLimits::FromSettings(settings).maxPixels, DecodeLimits::defaultMaxPixels);
}

TEST(ImageCodecTest, EachUseHasItsOwnBound) {
    // For an avatar the expected bound is the smaller of the setting and 1024 x 1024: 1000 stays
    // 1000, while 8192 x 8192 comes down to 1048576. Gallery and thumbnail take the setting
    // itself, or the default when there is none.
    struct Case {
        int setting; // 0: none
        PictureType type;
        std::int64_t maxPixels;
    };
    const Case cases[] = {
        {0, PictureType::Avatar, 1024 * 1024},
        {0, PictureType::Gallery, DecodeLimits::defaultMaxPixels},
        {0, PictureType::Thumbnail, DecodeLimits::defaultMaxPixels},
        // A lower setting bounds every use; a higher one lifts the photos' bound only.
        {1000, PictureType::Avatar, 1000},
        {1000, PictureType::Gallery, 1000},
        {8192 * 8192, PictureType::Avatar, 1024 * 1024},
        {8192 * 8192, PictureType::Thumbnail, 8192 * 8192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.setting) + " " + std::to_string(static_cast<int>(c.type)));
        engine::MemorySettingsStore settings;
        // Zero leaves the key unset; storing it would test the fallback for bad values instead of
        // the missing setting.
        if (c.setting != 0) {
            settings.SetInt(DecodeLimits::maxPixelsKey, c.setting);
        }
        EXPECT_EQ(DecodeLimits::For(c.type, settings).maxPixels, c.maxPixels);
    }
    // A cheap file declaring a photo's size is refused as an avatar from its header alone.
    engine::MemorySettingsStore settings;
    // 4096 x 4096 is 16777216 pixels, sixteen times what an avatar may have.
    ExpectRefused(DeclaredPng(4096, 4096), DecodeLimits::For(PictureType::Avatar, settings),
                  "4096 x 4096 is out of bounds (at most 1048576 pixels)");
}

TEST(ImageCodecTest, EveryPngLayoutDecodesToRgba) {
    // Index 0 is red and 1 is blue. In the 1-bit rows below pixels are packed from the high bit
    // down: 0x40 starts with bits 01, giving red then blue, and 0x80 starts with 10, giving blue
    // then red.
    const std::vector<png_color> palette = {{255, 0, 0}, {0, 0, 255}};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> png;
    };
    // Two pixels per row, top row (red, blue), bottom row (blue, red); alpha 255 but where a
    // layout says otherwise.
    const std::vector<Case> cases = {
        {"rgb8 interlaced",
         WritePng(2, 2, PNG_COLOR_TYPE_RGB, 8, true, {{255, 0, 0, 0, 0, 255}, {0, 0, 255, 255, 0, 0}})},
        {"rgba16", WritePng(2, 2, PNG_COLOR_TYPE_RGBA, 16, false,
                            {{255, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255},
                             {0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 255, 255}})},
        {"palette with transparency",
         WritePng(2, 2, PNG_COLOR_TYPE_PALETTE, 8, false, {{0, 1}, {1, 0}}, palette, {255, 255})},
        {"palette 1-bit", WritePng(2, 2, PNG_COLOR_TYPE_PALETTE, 1, true, {{0x40}, {0x80}}, palette)},
    };
    for (const auto& c : cases) {
        engine::Texture2D texture(1, 1, engine::TextureFormat::RGBA32, false);
        ImageCodec::LoadImage(texture, c.png);
        // A wrong size stops the test here, before the pixel lists are compared.
        ASSERT_EQ(texture.Width(), 2) << c.name;
        const engine::Color32 red{255, 0, 0, 255};
        const engine::Color32 blue{0, 0, 255, 255};
        // Texture rows are bottom-first.
        EXPECT_EQ(texture.GetPixels32(), (std::vector<engine::Color32>{blue, red, red, blue})) << c.name;
    }
    // The grey value 200 must be copied to all three colours, and the 100 kept as alpha.
    const auto greyAlpha = WritePng(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{200, 100}});
    // The top two bits of 0xC0 are 11, the highest 2-bit sample, 3. It has to be scaled to 255 and
    // not passed on as 3, and the missing alpha filled in as opaque.
    const auto grey2 = WritePng(1, 1, PNG_COLOR_TYPE_GRAY, 2, false, {{0xC0}});
    engine::Texture2D texture(1, 1, engine::TextureFormat::RGBA32, false);
    ImageCodec::LoadImage(texture, greyAlpha);
    EXPECT_EQ(texture.GetPixel32(0, 0), (engine::Color32{200, 200, 200, 100}));
    ImageCodec::LoadImage(texture, grey2);
    EXPECT_EQ(texture.GetPixel32(0, 0), (engine::Color32{255, 255, 255, 255}));
}

TEST(ImageCodecTest, JpegLayoutsDecodeOrAreRefusedCleanly) {
    engine::Texture2D texture(1, 1, engine::TextureFormat::RGBA32, false);
    ImageCodec::LoadImage(texture, GreyJpeg(24, 16, TJFLAG_PROGRESSIVE));
    EXPECT_EQ(texture.Width(), 24);
    // JPEG is lossy, so the grey of 128 is only expected to within 2.
    EXPECT_NEAR(texture.GetPixel32(5, 5).g, 128, 2);

    const std::vector<std::uint8_t> grey(8 * 8, 60);
    // This file has a single component, so the decoder must spread it over red, green and blue.
    // The value may drift by 2, but red and blue have to agree exactly, or the grey would be
    // tinted.
    ImageCodec::LoadImage(texture, CompressJpeg(grey, 8, 8, TJPF_GRAY, TJSAMP_GRAY, 0));
    const auto pixel = texture.GetPixel32(3, 3);
    EXPECT_NEAR(pixel.r, 60, 2);
    EXPECT_EQ(pixel.r, pixel.b);

    // Four-channel print files have no RGB conversion; a file cut after its header is corrupt.
    const std::vector<std::uint8_t> cmyk(8 * 8 * 4, 10);
    // The braces stand for default limits, which 8 x 8 pixels cannot exceed, so the refusal has to
    // come from the layout. Only the "JPEG: " prefix is compared, which leaves the rest of the
    // message free.
    ExpectRefused(CompressJpeg(cmyk, 8, 8, TJPF_CMYK, TJSAMP_444, 0), {}, "JPEG: ");
    // The cut file keeps its first two thirds and so its JPEG signature. It must be refused as a
    // whole, with the texture still 3 wide, and not loaded as a partial picture.
    const auto whole = GreyJpeg(64, 64);
    ExpectRefused(
        std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(whole.size() * 2 / 3)), {},
        "JPEG: ");
}

} // namespace
