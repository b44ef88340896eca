#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/java/JavaInstance.h"
#include "platform/phone/SimulatedBackendStore.h"

namespace platform {

// The backend's Java brushing object, a copy of one stored brushing: getters only.
class SimulatedBrushingObject : public JavaInstance {
public:
    static constexpr const char* className = "com.havlora.vessa.backend.Brushing";

    explicit SimulatedBrushingObject(SimulatedBrushingRecord brushing) : brushing_(std::move(brushing)) {}

    std::string ClassName() const override { return className; }
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;

private:
    SimulatedBrushingRecord brushing_;
};

} // namespace platform
