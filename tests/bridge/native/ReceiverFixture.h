/*
 * Provides the shared setting for the receiver tests. ReceiverFixture builds an engine, a native
 * side that sends messages, a receiver and a RecordingListener. Send queues one message and runs
 * one frame, the receiver raises the matching event, and the listener turns it into a line of text
 * that tests compare. Reports are collected apart by severity, so tests can tell a quiet debug
 * note from anything louder.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/native/INativeDetectionEventsInterface.h"
#include "bridge/native/INativeToothbrushEventsInterface.h"
#include "bridge/native/INativeUlvoEventsInterface.h"
#include "bridge/native/PluginEventListener.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "support/ConsoleLog.h"
#include "support/PhoneSide.h"

namespace receiver_test {

// Writes items as [0.5, 1, -2], and an empty vector as []. The stream prints 0.5 as it stands,
// where std::to_string would give 0.500000, so the expected lines in the tests rely on it.
template <class T>
std::string List(const std::vector<T>& items) {
    std::ostringstream text;
    text << "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text << (i != 0 ? ", " : "") << items[i];
    }
    text << "]";
    return text.str();
}

// Writes every event it hears as one line; joins in OnEnable and leaves in OnDisable, as the
// app's listeners do.
class RecordingListener : public engine::Component,
                          public Havlora::INativeDetectionEventsInterface,
                          public Havlora::INativeToothbrushEventsInterface,
                          public Havlora::INativeUlvoEventsInterface {
public:
    // With false the component neither joins nor leaves by itself, and the test decides when to
    // call AddListener and RemoveListener.
    explicit RecordingListener(bool joinWhenEnabled = true) : joinWhenEnabled_(joinWhenEnabled) {}

    // Lines pile up until a test clears them. A test that sends several messages sees them in the
    // order they were delivered.
    std::vector<std::string> heard;

    void OnFaceDetectionComplete(const Havlora::DetectionPoints& p) override {
        // Only the number of points is written, which keeps the line short; translation and
        // rotation are written in full.
        heard.push_back("OnFaceDetectionComplete " + std::to_string(p.points.size()) + " " +
                        List(p.translation) + " " + List(p.rotation));
    }
    void OnDetectionComplete(const Havlora::MarkerPoints& p) override {
        heard.push_back("OnDetectionComplete " + List(p.points));
    }
    void OnROIDetected(const Havlora::MarkerPoints& p) override {
        heard.push_back("OnROIDetected " + List(p.points));
    }
    void OnPositionDetected(std::int32_t value) override {
        heard.push_back("OnPositionDetected " + std::to_string(value));
    }
    void OnBrushingFrequency(Havlora::BrushingSpeedState state) override {
        heard.push_back("OnBrushingFrequency " + std::string(Havlora::ToString(state)));
    }
    void OnBrushBorderAlert(Havlora::BrushBorderState state) override {
        heard.push_back("OnBrushBorderAlert " + std::string(Havlora::ToString(state)));
    }
    void OnUlvoConnectionState(std::int32_t state) override {
        heard.push_back("OnUlvoConnectionState " + std::to_string(state));
    }
    void OnUlvoDeviceFound(const Havlora::ToothbrushResult& r) override {
        // The separator is written even when the address is empty, so a device with only the name
        // Solo reads Solo|.
        heard.push_back("OnUlvoDeviceFound " + r.Name + "|" + r.MacAdress);
    }
    void OnUlvoPowerStateUpdate(bool value) override {
        heard.push_back(std::string("OnUlvoPowerStateUpdate ") + (value ? "true" : "false"));
    }
    void OnUlvoScanStateUpdate(bool value) override {
        heard.push_back(std::string("OnUlvoScanStateUpdate ") + (value ? "true" : "false"));
    }
    void OnUlvoToothbrushZoneUpdate(const std::vector<Havlora::UlvoZoneData>& zones) override {
        std::string text = "OnUlvoToothbrushZoneUpdate";
        // Each zone brings its own leading space, so an empty list leaves just the event name with
        // nothing after it.
        for (const auto& zone : zones) {
            text += " (" + std::to_string(zone.point) + "," + std::to_string(zone.weight) + ")";
        }
        heard.push_back(text);
    }

protected:
    void OnEnable() override {
        if (joinWhenEnabled_) {
            Havlora::PluginEventListener::AddListener(*this);
        }
    }
    void OnDisable() override {
        // The same flag guards joining and leaving, which keeps the two calls paired. Leaving
        // matters because the static events would otherwise still hold this component after it is
        // gone.
        if (joinWhenEnabled_) {
            Havlora::PluginEventListener::RemoveListener(*this);
        }
    }

private:
    bool joinWhenEnabled_;
};

// A small game with the receiver on "PluginReceiver", a debug console whose logger keeps the
// reports, and one recording listener. Messages come the platform's way: through the simulated
// phone on Android builds, through the native library on desktop builds.
class ReceiverFixture : public ::testing::Test {
protected:
    // Messages are routed by object name, so a test that replaces the receiver must create the new
    // object under this same name.
    static constexpr const char* receiverName = "PluginReceiver";

    ReceiverFixture() {
        // Hooked up before the receiver is created, so reports made during its creation are
        // collected too. Debug reports go to one list and every other severity to the other.
        engine.onReport.Add([this](engine::Severity severity, const std::string& text) {
            (severity == engine::Severity::Debug ? debugReports : otherReports).push_back(text);
        });
        // The phone side is already built by now, which the receiver needs because it registers
        // its name with the native side on creation.
        receiver = &engine.CreateObject(receiverName).AddComponent<Havlora::PluginEventListener>();
        listener = &engine.CreateObject("Listener").AddComponent<RecordingListener>();
    }

    // One message from the native side, then the frame that delivers it.
    void Send(const std::string& method, const std::string& payload) {
        // A refused message fails the test and skips the frame, but the ASSERT returns only from
        // Send, so the calling test carries on.
        ASSERT_TRUE(phoneSide.Send(method, payload));
        engine.Tick(0.1f);
    }

    std::vector<std::string> Errors() const { return log.Errors(true); }

    // Must stay the first member: phoneSide and log are built from it, and reverse destruction
    // order keeps it alive until both are gone.
    engine::Engine engine;
    test_support::PhoneSide phoneSide{engine};
    test_support::ConsoleLog log{engine};
    std::vector<std::string> debugReports;
    std::vector<std::string> otherReports;
    // Both pointers refer to components that belong to engine objects. After a test destroys such
    // an object, the pointer must not be used again.
    Havlora::PluginEventListener* receiver = nullptr;
    RecordingListener* listener = nullptr;
};

} // namespace receiver_test
