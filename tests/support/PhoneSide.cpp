/*
 * Sends messages from the native side through whichever implementation the build selects, the
 * desktop library or the simulated phone, behind the same two calls.
 */
#include "support/PhoneSide.h"

#include <thread>

namespace test_support {

#if TOVIX_DESKTOP_NATIVE

PhoneSide::PhoneSide(engine::Engine& /*engine*/) {}

bool PhoneSide::Send(const std::string& method, const std::string& payload) {
    return library_.SendToListener(method, payload);
}

bool PhoneSide::SendFromThread(const std::string& method, const std::string& payload) {
    const std::string receiver = library_.ListenerName();
    // An empty name means no listener is registered, so this returns false without sending.
    return !receiver.empty() && library_.SendMessageFromThread(receiver, method, payload);
}

#else

PhoneSide::PhoneSide(engine::Engine& engine) : phone_(engine) {}

bool PhoneSide::Send(const std::string& method, const std::string& payload) {
    return phone_.SendMessage(method, payload);
}

bool PhoneSide::SendFromThread(const std::string& method, const std::string& payload) {
    bool sent = false;
    // The join ensures the thread has written the result before it is read.
    std::thread([&] { sent = phone_.SendMessage(method, payload); }).join();
    return sent;
}

#endif

} // namespace test_support
