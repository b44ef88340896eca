/*
 * Sends brush positions through the phone's message inbox to the zone objectives and checks which
 * feedbacks hear them, in which frame and with what time. A message is posted between two frames
 * and takes effect in the next one, where the old state ends before the new one begins and loops.
 * The teeth's feedbacks and one game-wide feedback write to the shared call list of the game,
 * which is then filtered by feedback id and compared as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ObjectiveHarness.h"
#include "bridge/native/PluginEventListener.h"
#include "bridge/tracking/FaceDetectionManager.h"
#include "support/PhoneSide.h"

namespace {

using objective_test::Call;
using objective_test::Game;
using objective_test::Ms;
using objective_test::RecordingFeedback;
using objective_test::StateName;
using Texts = std::vector<std::string>;

// "f<frame> z<zone> <State>.<Kind>", with the time for loops and ends.
Texts Heard(const std::vector<Call>& calls, const std::string& id, bool withLoops) {
    Texts out;
    for (const Call& c : calls) {
        if (c.feedback != id || (!withLoops && c.kind == "Loop")) {
            continue;
        }
        std::string text = "f" + std::to_string(c.frame) + " " + c.Short();
        if (c.kind != "Begin") {
            text += " t=" + std::to_string(Ms(c.time));
        }
        out.push_back(text);
    }
    return out;
}

// A brush position sent by the phone goes through the message receiver and the tracker to the
// objective of its zone, whose attached feedbacks hear it in the frame that delivers it.
TEST(BrushPositionRoadTest, PhoneMessageReachesTheZoneObjectiveAndItsFeedbacks) {
    // One constant names both the scene object and the addressee of the messages, because the two
    // must match for a message to arrive.
    static constexpr const char* receiverName = "PluginReceiver";
    Game g;
    test_support::PhoneSide phoneSide{g.engine};
    g.engine.CreateObject(receiverName).AddComponent<Havlora::PluginEventListener>();
    g.engine.CreateObject("FaceDetectionManager").AddComponent<Havlora::FaceDetectionManager>();
    // A game-wide feedback, attached by the game to all five objectives.
    auto& global = g.engine.CreateObject("AudioFeedback").AddComponent<RecordingFeedback>();
    global.id = "global";
    // Record drops its calls while this pointer is null, so without it the game-wide feedback
    // would seem to hear nothing.
    global.calls = &g.calls;
    for (auto& objective : g.objectives) {
        global.AttachToObjective(*objective);
    }

    g.SetObjective(2); // frame 1
    // Only the record of frame 1 is dropped. The timers of the objectives go on, so the Active
    // state of zone 2 still ends at t=100.
    g.calls.clear();
    g.engine.Inbox().Post({receiverName, "OnPositionDetectedManaged", "2"});
    g.Frames(3); // frames 2 to 4
    g.engine.Inbox().Post({receiverName, "OnPositionDetectedManaged", "3"});
    g.Frame(); // frame 5

    EXPECT_EQ(Heard(g.calls, "tooth2_0", true), (Texts{
                                                    "f2 z2 Active.End t=100",
                                                    "f2 z2 Completing.Begin",
                                                    "f2 z2 Completing.Loop t=100",
                                                    "f3 z2 Completing.Loop t=200",
                                                    "f4 z2 Completing.Loop t=300",
                                                    "f5 z2 Completing.End t=300",
                                                    "f5 z2 Active.Begin",
                                                    "f5 z2 Active.Loop t=100",
                                                }));
    // Zone 3 was Normal in frames 1 to 4, and 4 x 100 ms gives t=400.
    EXPECT_EQ(Heard(g.calls, "tooth3_0", false), (Texts{"f5 z3 Normal.End t=400", "f5 z3 Brushing.Begin"}));
    // Zone 1 stays Normal all along, so it has only loops, which this call filters out.
    EXPECT_TRUE(Heard(g.calls, "tooth1_0", false).empty());
    EXPECT_EQ(Heard(g.calls, "global", false), (Texts{
                                                   "f2 z2 Active.End t=100",
                                                   "f2 z2 Completing.Begin",
                                                   "f5 z2 Completing.End t=300",
                                                   "f5 z2 Active.Begin",
                                                   "f5 z3 Normal.End t=400",
                                                   "f5 z3 Brushing.Begin",
                                               }));
    // The game-wide feedback loops with every zone, each frame, in zone order.
    Texts frame5;
    for (const Call& c : g.calls) {
        if (c.feedback == "global" && c.kind == "Loop" && c.frame == 5) {
            frame5.push_back(c.Short());
        }
    }
    EXPECT_EQ(frame5, (Texts{"z0 Normal.Loop", "z1 Normal.Loop", "z2 Active.Loop", "z3 Brushing.Loop",
                             "z4 Normal.Loop"}));
    // Attaching five times leaves the feedback pointing at the last objective, zone 4, whichever
    // zone is calling. A feedback shared by zones must take the zone from the info it is handed,
    // as Call.zone does.
    EXPECT_EQ(global.Objectif(), &g.Objective(4));
}

} // namespace
