// Arbitrary text, with rich-text tags or not, laid out and painted in a small rectangle. Checks
// that the parsed runs lie in order inside the shown text, that tags only ever take bytes out,
// and that painting never leaves the rectangle.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Require.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

// The first two bytes set the label's alignment, font size and tag handling, and the rest is its
// text, so shorter inputs are skipped. The parser is checked alone before the same text is
// painted.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto parsed = engine::RichText::Parse(text);
    Require(parsed.shown.size() <= text.size(), "tags only take bytes out");
    if (text.find('<') == std::string_view::npos) {
        Require(parsed.shown == text, "a text without tags shows as it is");
    }
    // End of the previous run. Runs may touch but not overlap or be empty: 0-3 then 3-5 passes,
    // 0-3 then 2-5 fails.
    std::size_t after = 0;
    for (const auto& run : parsed.colours) {
        Require(run.begin >= after && run.begin < run.end && run.end <= parsed.shown.size(),
                "runs are in order, apart and inside the shown text");
        after = run.end;
    }

    static engine::Engine engine;
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>(engine::Vector2{40, 30});
    auto& label = canvas.CreateChild("Label");
    auto& rect = label.AddComponent<engine::RectTransform>(engine::Vector2{20, 10});
    rect.anchoredPosition = {0, 0};
    auto& shown = label.AddComponent<engine::Text>(std::string(text));
    shown.alignment = static_cast<engine::TextAnchor>(data[0] % 9);
    // Sizes run from 1 to 40, never zero. The top bit also switches tags off: 0x85 is 133, giving
    // size 14 with rich text disabled.
    shown.fontSize = 1 + data[1] % 40;
    shown.richText = (data[1] & 0x80U) == 0;
    shown.color = engine::Color{1, 1, 1, 1};
    const engine::Texture2D picture = engine::CanvasPainter::Paint(canvas);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            // The 20x10 label sits centred on the 40x30 canvas, leaving a margin of 10 on every
            // side. Pixels inside are not checked; those outside must stay opaque black.
            const bool inside = x >= 10 && x < 30 && y >= 10 && y < 20;
            Require(inside || picture.GetPixel32(x, y) == engine::Color32{0, 0, 0, 255},
                    "nothing is painted outside the text's rectangle");
        }
    }
    // The engine is static and outlives this input, so its canvas must not stay behind for the
    // next one.
    engine.Destroy(canvas);
    engine.Tick(0.01f);
    return 0;
}
