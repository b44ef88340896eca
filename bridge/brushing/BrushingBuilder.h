#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bridge/brushing/Brushing.h"
#include "bridge/device/UlvoToothbrushZone.h"
#include "bridge/tracking/ToothbrushPosition.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"

namespace Havlora {

// How many mouth zones a brushing record distinguishes.
enum class BrushingMode : std::int32_t {
    Mode5Zone = 5,
    Mode8Zone = 8,
    Mode12Zone = 12,
    Mode16Zone = 16,
};

// One stay of the brush in a zone; times in tenths of a second.
struct HVBrushingPass {
    HVBrushingPass() = default;
    HVBrushingPass(UlvoToothbrushZone zone, std::int32_t beginning, std::int32_t duration)
        : MouthZone(zone), TimeFromBeginning(beginning), EffectiveTime(duration) {}

    UlvoToothbrushZone MouthZone = UlvoToothbrushZone::None;
    std::int32_t TimeFromBeginning = 0; // from the start of the brushing to the start of the pass
    std::int32_t EffectiveTime = 0;

    bool operator==(const HVBrushingPass&) const = default;
};

struct HVBrushingZone {
    HVBrushingZone() = default;
    // The goal is given in whole seconds and kept in tenths.
    HVBrushingZone(UlvoToothbrushZone zone, std::string key, std::int32_t goalSeconds)
        : MouthZone(zone), GoalTime(goalSeconds * 10), ZoneKey(std::move(key)) {}

    // Times in seconds; stored rounded to tenths, halves to even.
    void AddPass(float timeFromBeginning, float duration);
    void Clear() { BrushingPasses.clear(); }

    UlvoToothbrushZone MouthZone = UlvoToothbrushZone::None;
    std::int32_t GoalTime = 0; // tenths of a second
    std::string ZoneKey;
    std::vector<HVBrushingPass> BrushingPasses; // in registration order

    bool operator==(const HVBrushingZone&) const = default;
};

struct HVBrushingData {
    std::vector<HVBrushingZone> brushingZones; // in the order of the mode's key table

    bool operator==(const HVBrushingData&) const = default;
};

TOVIX_JSON_RECORD(HVBrushingPass, MouthZone, TimeFromBeginning, EffectiveTime)
TOVIX_JSON_RECORD(HVBrushingZone, MouthZone, GoalTime, ZoneKey, BrushingPasses)
TOVIX_JSON_RECORD(HVBrushingData, brushingZones)

// Builds the record of one brushing while it runs. The owner advances the timers every frame and
// registers, each time the brush leaves a position, whether that time was spent on the right zone.
class BrushingBuilder {
public:
    // Zone to key, in the order the record lists the zones.
    using ZoneKeys = std::vector<std::pair<UlvoToothbrushZone, std::string>>;
    static ZoneKeys Mode5zoneKeys();
    static ZoneKeys Mode8zoneKeys();
    static ZoneKeys Mode12zoneKeys();
    static ZoneKeys Mode16zoneKeys();

    static UlvoToothbrushZone TovixToUlvoZone(ToothbrushPosition position);

    // Raises std::invalid_argument for a mode outside the four, or a goal that is not positive
    // (quality and points divide by it).
    BrushingBuilder(BrushingMode mode, std::int32_t brushingTime);

    // Advances the timers by the frame's scaled delta time (0 while the game is paused).
    void Update(const engine::Time& frame) { UpdateTimers(frame.deltaTime); }
    void UpdateTimers(float deltaTime);

    // Closes the current pass as spent on the right zone.
    void RegisterNewGoodPosition(ToothbrushPosition WasInZone);
    // Gives back the pass length in seconds (before rounding), or 0 when the mode lacks the zone.
    float RegisterNewGoodPosition(UlvoToothbrushZone WasInZone);

    // Closes the current pass as spent elsewhere, shared among the zones.
    void RegisterNewFalsePosition(ToothbrushPosition zone);
    void RegisterNewFalsePosition(UlvoToothbrushZone zone);
    void RegisterNewFalsePosition(const std::vector<UlvoToothbrushZone>& zones);
    // One false pass of the given length ending now; the time since the last registration runs on.
    void RegisterNewFalsePosition(UlvoToothbrushZone zone, float timeSinceStart, float duration);

    std::int32_t BrushingDuration() const { return static_cast<std::int32_t>(timerSinceStart); }
    std::int32_t BrushingDurationGoal() const { return brushingDurationGoal; }
    void SetBrushingDurationGoal(std::int32_t goal);
    std::int32_t Quality() const;
    std::int32_t Points() const;
    bool IsGood() const { return isGood; }
    const HVBrushingData& Data() const { return bruhsingData; }

    // The record as of now; the builder is left as it is.
    Brushing ToBrushing(DateTime timestamp) const;
    // The processed-data JSON, compact, keys in declaration order.
    std::string ToString() const;

private:
    HVBrushingZone* FindZone(UlvoToothbrushZone zone);

    std::int32_t brushingDurationGoal = 0;
    HVBrushingData bruhsingData;
    float timerSinceStart = 0;
    float timerSinceObjective = 0; // since the last registration
    float timerInGoodPosition = 0; // the good passes' lengths; never above the goal
    bool isGood = false;           // the last registration was good
};

} // namespace Havlora
