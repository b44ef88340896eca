#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/tracking/FaceDetectionManager.h"
#include "support/ConsoleLog.h"
#include "engine/Engine.h"
#include "game/objectives/BrushObjective.h"
#include "game/teeth/Tooth.h"
#include "game/teeth/ToothFeedback.h"

namespace objective_test {

using Havlora::BrushObjective;
using Havlora::EBrushStateType;
using Havlora::ToothbrushPosition;
using Info = BrushObjective::BrushZoneStateInfo;

constexpr ToothbrushPosition Zone(int z) {
    return static_cast<ToothbrushPosition>(z);
}

inline const char* StateName(EBrushStateType s) {
    switch (s) {
    case EBrushStateType::Normal:
        return "Normal";
    case EBrushStateType::Active:
        return "Active";
    case EBrushStateType::Brushing:
        return "Brushing";
    case EBrushStateType::Completing:
        return "Completing";
    default:
        return "?";
    }
}

// One handler call as a feedback saw it.
struct Call {
    std::string feedback;
    int zone = 0;            // info.Position
    EBrushStateType state{}; // whose handler ran
    std::string kind;        // Begin, Loop or End
    float time = 0;          // info.Time
    float accumulate = 0;    // info.AccumulateTime
    std::int64_t frame = 0;  // engine frame of the call
    EBrushStateType seen{};  // Objectif's CurrentStateID during the call
    int objectiveSeen = 0;   // Objectif's CurrentObjectivePosition during the call

    // "z2 Completing.Begin"
    std::string Short() const { return "z" + std::to_string(zone) + " " + StateName(state) + "." + kind; }
};

inline int Ms(float seconds) {
    return static_cast<int>(std::lround(seconds * 1000.0f));
}

// A tooth feedback that records every handler call into a shared list.
class RecordingFeedback : public Havlora::ToothFeedback {
public:
    std::vector<Call>* calls = nullptr;
    std::string id = "tooth";

    void OnNormalBegin(const Info& i) override { Record(i, EBrushStateType::Normal, "Begin"); }
    void OnNormalLoop(const Info& i) override { Record(i, EBrushStateType::Normal, "Loop"); }
    void OnNormalEnd(const Info& i) override { Record(i, EBrushStateType::Normal, "End"); }
    void OnActiveBegin(const Info& i) override { Record(i, EBrushStateType::Active, "Begin"); }
    void OnActiveLoop(const Info& i) override { Record(i, EBrushStateType::Active, "Loop"); }
    void OnActiveEnd(const Info& i) override { Record(i, EBrushStateType::Active, "End"); }
    void OnBrushingBegin(const Info& i) override { Record(i, EBrushStateType::Brushing, "Begin"); }
    void OnBrushingLoop(const Info& i) override { Record(i, EBrushStateType::Brushing, "Loop"); }
    void OnBrushingEnd(const Info& i) override { Record(i, EBrushStateType::Brushing, "End"); }
    void OnCompletingBegin(const Info& i) override { Record(i, EBrushStateType::Completing, "Begin"); }
    void OnCompletingLoop(const Info& i) override { Record(i, EBrushStateType::Completing, "Loop"); }
    void OnCompletingEnd(const Info& i) override { Record(i, EBrushStateType::Completing, "End"); }

private:
    void Record(const Info& info, EBrushStateType state, const char* kind) {
        if (calls == nullptr) {
            return;
        }
        Call call{id,
                  static_cast<int>(info.Position),
                  state,
                  kind,
                  info.Time,
                  info.AccumulateTime,
                  GetEngine().GetTime().frameCount};
        if (BrushObjective* objective = Objectif()) {
            call.seen = objective->CurrentStateID();
            call.objectiveSeen = static_cast<int>(objective->CurrentObjectivePosition());
        }
        calls->push_back(call);
    }
};

// Stands in for the game's main loop: each frame it pushes the pause state to every objective,
// then runs their step.
class GameLoop : public engine::Component {
public:
    std::function<void(engine::Engine&)> step;

protected:
    void Update() override {
        if (step) {
            step(GetEngine());
        }
    }
};

// A mouth of five zones, one tooth each (zone 2 has two), each tooth carrying a recording
// feedback, and the five objectives the game would make, driven frame by frame.
class Game {
public:
    static constexpr float dt = 0.1f;

    Game() {
        for (int z = 0; z < 5; ++z) {
            int count = z == 2 ? 2 : 1;
            for (int t = 0; t < count; ++t) {
                auto& object = engine.CreateObject("Tooth" + std::to_string(z) + "_" + std::to_string(t));
                object.position = {static_cast<float>(z), static_cast<float>(t), 0};
                auto& tooth = object.AddComponent<Havlora::Tooth>();
                tooth.position = Zone(z);
                auto& feedback = object.AddComponent<RecordingFeedback>();
                feedback.calls = &calls;
                feedback.id = "tooth" + std::to_string(z) + "_" + std::to_string(t);
                teeth[static_cast<std::size_t>(z)].push_back(tooth.WeakFromThis<Havlora::Tooth>());
                feedbacks[static_cast<std::size_t>(z)].push_back(&feedback);
            }
        }
        for (int z = 0; z < 5; ++z) {
            objectives.push_back(
                std::make_unique<BrushObjective>(Zone(z), teeth[static_cast<std::size_t>(z)]));
        }
        loop = &engine.CreateObject("TovixGame").AddComponent<GameLoop>();
        loop->step = [this](engine::Engine& e) {
            for (auto& objective : objectives) {
                objective->Pause(paused);
            }
            if (!paused) {
                for (auto& objective : objectives) {
                    objective->UpdateObjectif(e);
                }
            }
        };
    }

    BrushObjective& Objective(int z) { return *objectives.at(static_cast<std::size_t>(z)); }

    void Frame() { engine.Tick(dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // The camera's brush position, as the tracker raises it at the start of a frame.
    void Brush(int z) {
        Havlora::FaceDetectionManager::OnToothbrushPosition.Raise(Zone(z));
        Frame();
    }
    void SetObjective(int z) {
        for (auto& objective : objectives) {
            objective->SetNewObjective(Zone(z));
        }
        Frame();
    }

    // Calls other than Loop, as short texts: of the first tooth of each zone, or of the feedback
    // with that id. The record is cleared after.
    std::vector<std::string> Transitions(const std::string& id = "") {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            bool take = id.empty() ? c.feedback.ends_with("_0") : c.feedback == id;
            if (take && c.kind != "Loop") {
                out.push_back(c.Short());
            }
        }
        calls.clear();
        return out;
    }

    std::vector<std::string> Logged(Havlora::LogLevel level) const { return log.Lines(level); }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    std::vector<Call> calls;
    std::array<Havlora::TeethList, 5> teeth;
    std::array<std::vector<RecordingFeedback*>, 5> feedbacks;
    std::vector<std::unique_ptr<BrushObjective>> objectives;
    GameLoop* loop = nullptr;
    bool paused = false;
};

} // namespace objective_test
