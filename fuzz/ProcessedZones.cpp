// Arbitrary text as a brushing record's per-zone detail from the backend. Checks that reading it
// never fails, finds at most the five zones, each once and in order, and grades within 0 to 10
// half points.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Require.h"
#include "app/parents/ProcessedZones.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using TovixApp::ProcessedZones;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto zones = ProcessedZones::Read(text);
    Require(zones.size() <= ProcessedZones::Zones.size(), "at most five zones");
    for (std::size_t i = 1; i < zones.size(); ++i) {
        Require(static_cast<int>(zones[i - 1].position) < static_cast<int>(zones[i].position),
                "zones in order");
    }
    const int halfPoints = ProcessedZones::HalfPoints(text);
    Require(halfPoints >= 0 && halfPoints <= 10, "half points within 0 to 10");
    return 0;
}
