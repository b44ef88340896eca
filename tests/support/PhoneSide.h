#pragma once

#include <string>

#include "engine/Forward.h"

#if TOVIX_DESKTOP_NATIVE
#include "platform/native/VessaLibrary.h"
#else
#include "platform/phone/SimulatedPhone.h"
#endif

namespace test_support {

// The native side as the build's branch has it: the simulated phone on Android builds, the
// desktop camera library on desktop ones. Its messages go to the receiver that registered its
// name there, and arrive at the start of the next frame.
class PhoneSide {
public:
    explicit PhoneSide(engine::Engine& engine);

    // False when no receiver has registered its name yet.
    [[nodiscard]] bool Send(const std::string& method, const std::string& payload);
    // The same from a thread of the native side's own, joined before returning.
    [[nodiscard]] bool SendFromThread(const std::string& method, const std::string& payload);

#if TOVIX_DESKTOP_NATIVE
    platform::VessaLibrary& Library() {
        return library_;
    }
#else
    platform::SimulatedPhone& Phone() {
        return phone_;
    }
#endif

private:
#if TOVIX_DESKTOP_NATIVE
    platform::VessaLibrary library_;
#else
    platform::SimulatedPhone phone_;
#endif
};

} // namespace test_support
