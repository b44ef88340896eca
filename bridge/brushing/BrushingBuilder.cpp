/*
 * Collects timed passes for the mouth zones of one brushing and turns them into a Brushing record.
 * The constructor sets up the zones of the chosen mode. UpdateTimers then advances the clocks, and
 * a registration assigns the time since the previous one to a zone, so the timers must be updated
 * before registering. Good registrations also add to the time from which Quality and Points are
 * computed, and ToBrushing gathers the result without resetting anything.
 */
#include "bridge/brushing/BrushingBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/json/Json.h"

namespace Havlora {

namespace {

using Zone = UlvoToothbrushZone;

// Seconds to tenths, to the nearest integer with halves to the even neighbour.
std::int32_t ToTenths(float seconds) {
    // With exact halves, 1.25 s scales to 12.5 and becomes 12, while 1.75 s scales to 17.5 and
    // becomes 18.
    const double scaled = static_cast<double>(seconds * 10.0f);
    const double below = std::floor(scaled);
    const double fraction = scaled - below;
    double rounded = below;
    // Compared with zero, not one, because fmod gives -1 for a negative odd number.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) {
        rounded = below + 1.0;
    }
    return static_cast<std::int32_t>(rounded);
}

BrushingBuilder::ZoneKeys KeysOf(BrushingMode mode) {
    // There is no default case: a number cast to the enum without matching a listed mode falls
    // through to the exception.
    switch (mode) {
    case BrushingMode::Mode5Zone:
        return BrushingBuilder::Mode5zoneKeys();
    case BrushingMode::Mode8Zone:
        return BrushingBuilder::Mode8zoneKeys();
    case BrushingMode::Mode12Zone:
        return BrushingBuilder::Mode12zoneKeys();
    case BrushingMode::Mode16Zone:
        return BrushingBuilder::Mode16zoneKeys();
    }
    throw std::invalid_argument("unknown brushing mode " + std::to_string(static_cast<std::int32_t>(mode)));
}

void RequirePositiveGoal(std::int32_t goal) {
    // The goal is a divisor in Quality and Points, so zero must never get in.
    if (goal <= 0) {
        throw std::invalid_argument("brushing goal must be a positive number of seconds, got " +
                                    std::to_string(goal));
    }
}

} // namespace

void HVBrushingZone::AddPass(float timeFromBeginning, float duration) {
    // Both times are kept in tenths of a second: a pass starting at 2.5 s and lasting 1.5 s is
    // stored as 25 and 15.
    BrushingPasses.emplace_back(MouthZone, ToTenths(timeFromBeginning), ToTenths(duration));
}

// These tables decide which zones a mode records and under which key; time registered for a zone
// outside the table is not stored. The same zone can have another key in another mode: the lower
// left outer molar is LoLeExt here, LoMolLeExt12 with twelve zones and LoMolLeExt with sixteen.
BrushingBuilder::ZoneKeys BrushingBuilder::Mode5zoneKeys() {
    return {
        {Zone::BottomMolarLeftExterior, "LoLeExt"}, {Zone::BottomMolarRightExterior, "LoRiExt"},
        {Zone::TopMolarLeftExterior, "UpLeExt"},    {Zone::TopMolarRightExterior, "UpRiExt"},
        {Zone::TopIncisorExterior, "UpIncExt"},
    };
}

// Has no incisors, so a CENTER position, which maps to the upper incisors, finds no zone in this
// mode.
BrushingBuilder::ZoneKeys BrushingBuilder::Mode8zoneKeys() {
    return {
        {Zone::BottomMolarLeftExterior, "LoLeExt"},  {Zone::BottomMolarLeftInterior, "LoLeInt"},
        {Zone::BottomMolarRightExterior, "LoRiExt"}, {Zone::BottomMolarRightInterior, "LoRiInt"},
        {Zone::TopMolarLeftExterior, "UpLeExt"},     {Zone::TopMolarLeftInterior, "UpLeInt"},
        {Zone::TopMolarRightExterior, "UpRiExt"},    {Zone::TopMolarRightInterior, "UpRiInt"},
    };
}

BrushingBuilder::ZoneKeys BrushingBuilder::Mode12zoneKeys() {
    return {
        {Zone::BottomMolarLeftExterior, "LoMolLeExt12"},  {Zone::BottomMolarLeftInterior, "LoMolLeInt12"},
        {Zone::BottomMolarRightExterior, "LoMolRiExt12"}, {Zone::BottomMolarRightInterior, "LoMolRiInt12"},
        {Zone::TopMolarLeftExterior, "UpMolLeExt12"},     {Zone::TopMolarLeftInterior, "UpMolLeInt12"},
        {Zone::TopMolarRightExterior, "UpMolRiExt12"},    {Zone::TopMolarRightInterior, "UpMolRiInt12"},
        {Zone::TopIncisorExterior, "UpIncExt12"},         {Zone::TopIncisorInterior, "UpIncInt12"},
        {Zone::BottomIncisorExterior, "LoIncExt12"},      {Zone::BottomIncisorInterior, "LoIncInt12"},
    };
}

// The zones of the twelve-zone table, with unsuffixed keys, plus the four occlusal ones.
BrushingBuilder::ZoneKeys BrushingBuilder::Mode16zoneKeys() {
    return {
        {Zone::BottomMolarLeftExterior, "LoMolLeExt"},  {Zone::BottomMolarLeftInterior, "LoMolLeInt"},
        {Zone::BottomMolarRightExterior, "LoMolRiExt"}, {Zone::BottomMolarRightInterior, "LoMolRiInt"},
        {Zone::TopMolarLeftExterior, "UpMolLeExt"},     {Zone::TopMolarLeftInterior, "UpMolLeInt"},
        {Zone::TopMolarRightExterior, "UpMolRiExt"},    {Zone::TopMolarRightInterior, "UpMolRiInt"},
        {Zone::TopIncisorExterior, "UpIncExt"},         {Zone::TopIncisorInterior, "UpIncInt"},
        {Zone::BottomIncisorExterior, "LoIncExt"},      {Zone::BottomIncisorInterior, "LoIncInt"},
        {Zone::BottomMolarLeftOcclusal, "LoMolLeOcc"},  {Zone::BottomMolarRightOcclusal, "LoMolRiOcc"},
        {Zone::TopMolarLeftOcclusal, "UpMolLeOcc"},     {Zone::TopMolarRightOcclusal, "UpMolRiOcc"},
    };
}

// Reaches only the five outer zones of the five-zone table. INACTIVE and unlisted values give
// None, which is in no mode's table, so their time is stored nowhere.
UlvoToothbrushZone BrushingBuilder::TovixToUlvoZone(ToothbrushPosition position) {
    switch (position) {
    case ToothbrushPosition::HAUT_GAUCHE:
        return Zone::TopMolarLeftExterior;
    case ToothbrushPosition::HAUT_DROITE:
        return Zone::TopMolarRightExterior;
    case ToothbrushPosition::BAS_GAUCHE:
        return Zone::BottomMolarLeftExterior;
    case ToothbrushPosition::BAS_DROITE:
        return Zone::BottomMolarRightExterior;
    case ToothbrushPosition::CENTER:
        return Zone::TopIncisorExterior;
    case ToothbrushPosition::INACTIVE:
        break;
    }
    return Zone::None;
}

// The numeric value of the mode divides the two minutes, and the integer division drops the
// remainder: 8 gives 15 seconds per zone, 16 gives 7.
BrushingBuilder::BrushingBuilder(BrushingMode mode, std::int32_t brushingTime)
    : brushingDurationGoal(brushingTime) {
    RequirePositiveGoal(brushingTime);
    ZoneKeys keys = KeysOf(mode); // refuses an unknown mode before it is divided by
    // The zone goal is a fixed two minutes shared out, whatever the brushing's own goal.
    const std::int32_t zoneGoal = 120 / static_cast<std::int32_t>(mode);
    for (auto& [zone, key] : keys) {
        bruhsingData.brushingZones.emplace_back(zone, std::move(key), zoneGoal);
    }
}

void BrushingBuilder::SetBrushingDurationGoal(std::int32_t goal) {
    RequirePositiveGoal(goal);
    // Zone goals and good time already counted are not recomputed; only later caps, Quality,
    // Points and the record use the new goal.
    brushingDurationGoal = goal;
}

void BrushingBuilder::UpdateTimers(float deltaTime) {
    // One timer runs for the whole brushing; the other is set back to zero by registrations and so
    // holds the span not yet assigned.
    timerSinceStart += deltaTime;
    timerSinceObjective += deltaTime;
}

HVBrushingZone* BrushingBuilder::FindZone(UlvoToothbrushZone zone) {
    auto found = std::find_if(bruhsingData.brushingZones.begin(), bruhsingData.brushingZones.end(),
                              [zone](const HVBrushingZone& z) { return z.MouthZone == zone; });
    // Null means the mode does not record this zone. Otherwise the pointer goes into the vector
    // and holds only while no zone is added or removed.
    return found == bruhsingData.brushingZones.end() ? nullptr : &*found;
}

void BrushingBuilder::RegisterNewGoodPosition(ToothbrushPosition WasInZone) {
    RegisterNewGoodPosition(TovixToUlvoZone(WasInZone));
}

// Assigns the open span to the zone and returns its length. At 10 s with 3 s since the last
// registration, the pass starts at 7 s, lasts 3 s, and 3 is returned. A zone outside the mode
// returns 0 and adds no good time, but the span is still closed.
float BrushingBuilder::RegisterNewGoodPosition(UlvoToothbrushZone WasInZone) {
    isGood = true;
    float duration = 0;
    if (HVBrushingZone* zone = FindZone(WasInZone)) {
        duration = timerSinceObjective;
        zone->AddPass(timerSinceStart - timerSinceObjective, timerSinceObjective);
        // A good registration closes the pass just spent on the right zone: that pass is the
        // good time, not what follows it.
        timerInGoodPosition =
            std::min(static_cast<float>(brushingDurationGoal), timerInGoodPosition + duration);
    }
    timerSinceObjective = 0;
    return duration;
}

void BrushingBuilder::RegisterNewFalsePosition(ToothbrushPosition zone) {
    RegisterNewFalsePosition(std::vector<UlvoToothbrushZone>{TovixToUlvoZone(zone)});
}

void BrushingBuilder::RegisterNewFalsePosition(UlvoToothbrushZone zone) {
    RegisterNewFalsePosition(std::vector<UlvoToothbrushZone>{zone});
}

// Splits the open span evenly among the zones. At 20 s with 6 s open and three zones, each gets a
// 2 s pass starting at 18 s, so the passes overlap. A zone outside the mode still takes its share,
// which is then not stored.
void BrushingBuilder::RegisterNewFalsePosition(const std::vector<UlvoToothbrushZone>& zones) {
    if (!zones.empty()) {
        // Every pass of one call ends now.
        const float share = timerSinceObjective / static_cast<float>(zones.size());
        for (UlvoToothbrushZone zone : zones) {
            isGood = false;
            if (HVBrushingZone* found = FindZone(zone)) {
                found->AddPass(timerSinceStart - share, share);
            }
        }
    }
    // Reset even for an empty list, so that span is not carried into the next registration.
    timerSinceObjective = 0;
}

// Records a pass of the given length ending now. Unlike the other overloads it leaves
// timerSinceObjective running, so the open span is not closed.
void BrushingBuilder::RegisterNewFalsePosition(UlvoToothbrushZone zone, float /*timeSinceStart*/,
                                               float duration) {
    isGood = false;
    if (HVBrushingZone* found = FindZone(zone)) {
        found->AddPass(timerSinceStart - duration, duration);
    }
}

std::int32_t BrushingBuilder::Quality() const {
    // The fraction is dropped: 90 good seconds of a 120-second goal give 75.
    return static_cast<std::int32_t>(timerInGoodPosition / static_cast<float>(brushingDurationGoal) * 100.0f);
}

std::int32_t BrushingBuilder::Points() const {
    // Brushing time relative to the goal scales the quality: 120 s of a 120 s goal at quality 50
    // gives 60 points, and 240 s gives 120. Quality is already a whole number here.
    const float points =
        (timerSinceStart / static_cast<float>(brushingDurationGoal)) * (static_cast<float>(Quality()) * 1.2f);
    // Capped before the conversion so a very long brushing cannot overflow the integer.
    return static_cast<std::int32_t>(std::min(120.0f, points));
}

// Time since the last registration counts in Duration but is in no zone's passes, so the final
// span has to be registered before this call.
Brushing BrushingBuilder::ToBrushing(DateTime timestamp) const {
    Brushing record;
    // Drops the fraction: 95.9 s is recorded as 95.
    record.Duration = static_cast<std::int64_t>(timerSinceStart);
    record.Timestamp = ToTicks(timestamp);
    record.Coins = 0;
    record.Points = Points();
    record.Quality = Quality();
    record.GoalDuration = brushingDurationGoal;
    record.ProcessedData = ToString();
    return record;
}

std::string BrushingBuilder::ToString() const {
    // Serialises the zones with the passes collected so far; this text becomes ProcessedData in
    // the record.
    return engine::json::ToJson(bruhsingData);
}

} // namespace Havlora
