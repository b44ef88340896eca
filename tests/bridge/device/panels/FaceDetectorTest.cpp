/*
 * Checks that a face detector adds exactly one listener to each of four static tracker events
 * while it is enabled, and takes it back when it is disabled or destroyed.
 */
#include "bridge/device/panels/FaceDetector.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "bridge/tracking/FaceDetectionManager.h"
#include "engine/Engine.h"

namespace {

using namespace Havlora;
using M = FaceDetectionManager;

std::vector<std::size_t> Listeners() {
    return {M::OnFaceUpdate.Count(), M::OnWrongFaceDistance.Count(), M::OnToothbrushPosition.Count(),
            M::OnFaceTrackingStatusChange.Count()};
}

TEST(FaceDetector, JoinsTheFourTrackerEventsOnlyWhileEnabled) {
    engine::Engine engine;
    const auto before = Listeners();
    auto& detector = engine.CreateObject("FaceDetector").AddComponent<FaceDetector>();
    const auto joined = Listeners();
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(joined[i], before[i] + 1) << "event " << i;
    }
    // Each event is raised once with a plain value, so every joined listener really runs; only the
    // counts are compared.
    M::OnFaceUpdate.Raise(FaceData{});
    M::OnWrongFaceDistance.Raise();
    M::OnToothbrushPosition.Raise(ToothbrushPosition::CENTER);
    M::OnFaceTrackingStatusChange.Raise(true);

    detector.SetEnabled(false);
    EXPECT_EQ(Listeners(), before);
    detector.SetEnabled(true);
    EXPECT_EQ(Listeners(), joined);
    // The object goes with the next tick, so its listeners are counted after it.
    engine.Destroy(detector.Object());
    engine.Tick(0.1f);
    EXPECT_EQ(Listeners(), before);
}

} // namespace
