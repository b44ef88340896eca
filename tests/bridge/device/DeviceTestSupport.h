/*
 * Gives the device tests readable records of what the device handler and the app's logger produce.
 * HandlerEventLog turns handler events into lines of text in order of arrival, which a test reads
 * or takes away, while ConsoleLog hands its own logger to a debug console and filters the entries
 * by level. The small functions at either end name a zone and build a weighted zone record.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/device/UlvoDeviceHandler.h"
#include "bridge/native/PluginEventListener.h"
#include "core/logging/DebugConsolePrefab.h"
#include "core/logging/Logger.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"

namespace device_test {

inline std::string ZoneName(Havlora::UlvoToothbrushZone zone) {
    return std::string(Havlora::ToString(zone));
}

// Writes every event of the device handler as one line, joining while enabled as the app's
// listeners do. The connection events also note what IsUlvoConnected read at that moment.
class HandlerEventLog : public engine::Component {
public:
    std::vector<std::string> heard;

    // Returns the lines heard since the last call and leaves the list empty, so a test can check
    // one step at a time.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

protected:
    void OnEnable() override {
        using H = Havlora::UlvoDeviceHandler;
        // The events belong to the handler class, not to an instance, so the log can join before
        // any handler exists. The callbacks capture this, so the subscriptions must not outlast
        // the component.
        subscriptions_ = {
            H::OnUlvoScanUpdate.Connect([this](const std::vector<Havlora::ToothbrushResult>& all) {
                std::string line = "ScanUpdate";
                // An empty scan still leaves a line, the bare word "ScanUpdate"; each result adds
                // a part such as " name|address".
                for (const auto& r : all) {
                    line += " " + r.Name + "|" + r.MacAdress;
                }
                heard.push_back(line);
            }),
            H::OnUlvoConnected.Connect([this] { heard.push_back("Connected while " + Flag()); }),
            H::OnUlvoDisconnected.Connect([this] { heard.push_back("Disconnected while " + Flag()); }),
            H::OnUlvoStartRunning.Connect([this] { heard.push_back("StartRunning"); }),
            H::OnUlvoStopRunning.Connect([this] { heard.push_back("StopRunning"); }),
            H::OnUlvoRawDetectedZone.Connect([this](const std::vector<Havlora::UlvoToothbrushZone>& zones) {
                std::string line = "Raw";
                for (auto zone : zones) {
                    // Raw zones are written as numbers, while the single detected zone below is
                    // written by name.
                    line += " " + std::to_string(static_cast<int>(zone));
                }
                heard.push_back(line);
            }),
            H::OnUlvoDetectedZone.Connect(
                [this](Havlora::UlvoToothbrushZone zone) { heard.push_back("Zone " + ZoneName(zone)); }),
        };
    }
    void OnDisable() override { subscriptions_ = {}; }

private:
    static std::string Flag() {
        auto* handler = Havlora::UlvoDeviceHandler::Instance();
        // Without a handler instance the line says "none", which keeps that case apart from a
        // handler that reports no connection.
        return handler == nullptr ? "none" : handler->IsUlvoConnected() ? "connected" : "disconnected";
    }

    std::array<engine::Subscription, 7> subscriptions_; // while enabled
};

// A debug console whose logger keeps what the app logs.
struct ConsoleLog {
    explicit ConsoleLog(engine::Engine& engine) {
        // The logger member is declared last but has its initializer, so it already exists when
        // this body runs.
        Havlora::DebugConsolePrefab::Build(engine).GetComponent<Havlora::MobileDebugView>()->InjectBindings(
            logger);
    }

    std::vector<std::string> Lines(Havlora::LogLevel level) const {
        std::vector<std::string> lines;
        for (const auto& entry : logger->Logs()) {
            // Matches one level exactly: Errors leaves out every other level, and the order of the
            // logger's entries is kept.
            if (entry.Level == level) {
                lines.push_back(entry.Message);
            }
        }
        return lines;
    }
    std::vector<std::string> Errors() const { return Lines(Havlora::LogLevel::Error); }
    std::vector<std::string> Infos() const { return Lines(Havlora::LogLevel::Info); }

    std::shared_ptr<Havlora::Logger> logger = std::make_shared<Havlora::Logger>();
};

inline Havlora::UlvoZoneData Candidate(Havlora::UlvoToothbrushZone zone, int weight) {
    return {static_cast<std::int32_t>(zone), weight};
}

} // namespace device_test
