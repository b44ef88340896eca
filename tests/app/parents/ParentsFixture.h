#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "../startup/AppFixture.h"
#include "engine/core/WallClock.h"
#include "platform/phone/SimulatedBackendStore.h"

namespace parents_test {

using namespace std::chrono;

// A signed-in family whose child's brushings the backend keeps, under a clock set to a fixed
// local time.
class ParentsFixture : public startup_test::AppFixture {
public:
    static engine::WallClock::LocalTime At(year_month_day day, int hour, int minute, int second = 0) {
        return local_days{day} + hours{hour} + minutes{minute} + seconds{second};
    }
    // Milliseconds since 1970 UTC of a local time, as the backend dates its records.
    static std::int64_t Ms(engine::WallClock::LocalTime local) {
        return duration_cast<milliseconds>(engine::WallClock::ToUtc(local).time_since_epoch()).count();
    }
    // Five zones of 240 each brushed for `effective`.
    static std::string AllZones(int effective) {
        std::string data = "{";
        for (const char* key :
             {"UpMolLeExt12", "UpMolRiExt12", "LoMolLeExt12", "LoMolRiExt12", "UpIncExt12"}) {
            data += std::string(data.size() > 1 ? "," : "") + "\"" + key +
                    "\": {\"expected_time\": 240, \"passes\": [{\"effective_time\": " +
                    std::to_string(effective) + "}]}";
        }
        return data + "}";
    }

    void SignIn(engine::WallClock::LocalTime now) {
        account = PhoneAccount(true);
        child = Backend().Store().Profiles(account).front().id;
        AddReceiver();
        connector->ConnectOnStart();
        Frames(2);
        engine.GetWallClock().StartAt(now);
        Frames(1);
    }

    void Brushed(std::int64_t timestampMs, std::int64_t duration, const std::string& data = "") {
        platform::SimulatedBrushingRecord record;
        record.game = "Tovix";
        record.duration = duration;
        record.processedData = data;
        record.timestampMs = timestampMs;
        Backend().Store().AddBrushing(child, record);
    }

    std::int64_t account = 0;
    std::int64_t child = 0;
};

} // namespace parents_test
