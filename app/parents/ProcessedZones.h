#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/tracking/ToothbrushPosition.h"

namespace TovixApp {

// The per-zone detail of a brushing record as the parents' screens read it: five zone members
// of a JSON object, each with an optional expected time and the effective time of its passes.
// Anything else in the text is ignored; a text that is not a JSON object holds no zone.
class ProcessedZones {
public:
    // The expected time of a zone that does not give one.
    static constexpr std::int64_t DefaultExpected = 240;

    struct Zone {
        const char* key;
        Havlora::ToothbrushPosition position;
    };
    static constexpr std::array<Zone, 5> Zones = {{
        {"UpMolLeExt12", Havlora::ToothbrushPosition::HAUT_GAUCHE},
        {"UpMolRiExt12", Havlora::ToothbrushPosition::HAUT_DROITE},
        {"LoMolLeExt12", Havlora::ToothbrushPosition::BAS_GAUCHE},
        {"LoMolRiExt12", Havlora::ToothbrushPosition::BAS_DROITE},
        {"UpIncExt12", Havlora::ToothbrushPosition::CENTER},
    }};

    struct ZoneTime {
        Havlora::ToothbrushPosition position = Havlora::ToothbrushPosition::INACTIVE;
        std::optional<std::int64_t> expected;
        // The passes' effective times summed; a missing, empty or unreadable one counts as 0.
        std::int64_t effective = 0;

        std::int64_t Expected() const { return expected.value_or(DefaultExpected); }
    };

    // The zones present in the text, in the order of Zones.
    static std::vector<ZoneTime> Read(const std::string& processedData);

    // Half points a zone earns: 2 when brushed well (above 0.8 of the expected time, rounded
    // halves to even), 1 when half brushed (at least half of it, rounded likewise), else 0.
    static int HalfPoints(std::int64_t expected, std::int64_t effective);
    // Half points over every zone of the text.
    static int HalfPoints(const std::string& processedData);
};

} // namespace TovixApp
