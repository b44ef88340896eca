#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/java/JavaInstance.h"
#include "platform/phone/SimulatedBackendStore.h"

namespace platform {

// The backend's Java profile object, a copy of one stored profile: public fields and
// "hasPicture"().
class SimulatedProfileObject : public JavaInstance {
public:
    static constexpr const char* className = "com.havlora.vessa.backend.Profile";

    explicit SimulatedProfileObject(SimulatedProfileRecord profile) : profile_(std::move(profile)) {}

    std::string ClassName() const override { return className; }
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;
    JavaValue GetField(const std::string& field) override;

private:
    SimulatedProfileRecord profile_;
};

} // namespace platform
