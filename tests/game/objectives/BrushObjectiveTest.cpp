/*
 * Tests the state machine that each of the five zones runs for brushing, using a Game harness that
 * records every call made to the teeth's feedbacks. Two inputs drive it: the objective zone, given
 * to each objective directly, and the brush zone, raised on the camera's static event. Together
 * they select Normal, Active (objective only), Brushing (brush only) or Completing (both). A
 * typical test brings a zone into a state, clears the recorded calls, sends one event, then
 * compares the new state and the calls. The later tests cover clocks, pauses, subscriptions and
 * the mapping from device zones.
 */
#include "game/objectives/BrushObjective.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ObjectiveHarness.h"
#include "game/objectives/DeviceZoneTable.h"

namespace {

using Havlora::UlvoToothbrushZone;
using objective_test::BrushObjective;
using objective_test::Call;
using objective_test::EBrushStateType;
using objective_test::Game;
using objective_test::Ms;
using objective_test::StateName;
using objective_test::Zone;
using Texts = std::vector<std::string>;

enum class Event { Objective, Brush, Release };

// For Brush, zones 0 to 4 are places in the mouth and 5 is a lost brush. Release ignores the zone.
struct Step {
    Event event;
    int zone = 0;
};

// Sends one event without running a frame, so the calls recorded right after it are End and Begin,
// with no Loop among them. Tests that need the clock to move call Frame themselves.
void Apply(Game& g, const Step& step) {
    switch (step.event) {
    case Event::Objective:
        for (auto& objective : g.objectives) {
            objective->SetNewObjective(Zone(step.zone));
        }
        break;
    case Event::Brush:
        // The brush travels through the camera event, so an objective that has unsubscribed does
        // not hear it, while Objective and Release above reach each one directly.
        Havlora::FaceDetectionManager::OnToothbrushPosition.Raise(Zone(step.zone));
        break;
    case Event::Release:
        for (auto& objective : g.objectives) {
            objective->Release();
        }
        break;
    }
}

// Handler calls of one feedback, as "<State>.<Kind> t=<ms> acc=<ms>".
Texts Timed(Game& g, const std::string& id) {
    Texts out;
    for (const Call& c : g.calls) {
        if (c.feedback == id) {
            out.push_back(std::string(StateName(c.state)) + "." + c.kind +
                          " t=" + std::to_string(Ms(c.time)) + " acc=" + std::to_string(Ms(c.accumulate)));
        }
    }
    // Clearing the whole log, other feedbacks included, makes the next call return only what
    // happened since this one.
    g.calls.clear();
    return out;
}

struct TableRow {
    const char* name;
    std::vector<Step> setup; // brings zone 2 into `from`
    EBrushStateType from;
    Step event;
    EBrushStateType to;
};

// Each row sends one event to zone 2 from a known state. For example, "objective on brush" first
// puts the brush on zone 2, which gives Brushing; the objective then arrives there too, so both
// inputs agree and the state becomes Completing.
TEST(BrushObjectiveTest, EveryTransitionEndsTheOldStateBeforeBeginningTheNew) {
    const std::vector<Step> active = {{Event::Objective, 2}};
    const std::vector<Step> brushing = {{Event::Brush, 2}};
    const std::vector<Step> completing = {{Event::Objective, 2}, {Event::Brush, 2}};
    const std::vector<TableRow> rows = {
        {"objective here", {}, EBrushStateType::Normal, {Event::Objective, 2}, EBrushStateType::Active},
        {"brush here", {}, EBrushStateType::Normal, {Event::Brush, 2}, EBrushStateType::Brushing},
        {"objective away", active, EBrushStateType::Active, {Event::Objective, 3}, EBrushStateType::Normal},
        {"brush on objective",
         active,
         EBrushStateType::Active,
         {Event::Brush, 2},
         EBrushStateType::Completing},
        {"brush away", brushing, EBrushStateType::Brushing, {Event::Brush, 3}, EBrushStateType::Normal},
        {"objective on brush",
         brushing,
         EBrushStateType::Brushing,
         {Event::Objective, 2},
         EBrushStateType::Completing},
        {"brush leaves objective",
         completing,
         EBrushStateType::Completing,
         {Event::Brush, 3},
         EBrushStateType::Active},
        {"objective leaves brush",
         completing,
         EBrushStateType::Completing,
         {Event::Objective, 3},
         EBrushStateType::Brushing},
        {"release Active", active, EBrushStateType::Active, {Event::Release}, EBrushStateType::Normal},
        {"release Brushing", brushing, EBrushStateType::Brushing, {Event::Release}, EBrushStateType::Normal},
        {"release Completing",
         completing,
         EBrushStateType::Completing,
         {Event::Release},
         EBrushStateType::Normal},
        // Events that leave the state as it is tell nobody.
        {"release Normal", {}, EBrushStateType::Normal, {Event::Release}, EBrushStateType::Normal},
        {"brush elsewhere", {}, EBrushStateType::Normal, {Event::Brush, 3}, EBrushStateType::Normal},
        {"objective again", active, EBrushStateType::Active, {Event::Objective, 2}, EBrushStateType::Active},
        {"brush again", brushing, EBrushStateType::Brushing, {Event::Brush, 2}, EBrushStateType::Brushing},
        {"brush lost",
         completing,
         EBrushStateType::Completing,
         {Event::Brush, 5},
         EBrushStateType::Completing},
    };
    for (const TableRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A new Game per row keeps states, clocks and subscriptions of one row out of the next.
        Game g;
        for (const Step& step : row.setup) {
            Apply(g, step);
            g.Frame();
        }
        // A wrong starting state would make the rest of the row meaningless, so this stops the
        // test instead of only noting a failure.
        ASSERT_EQ(g.Objective(2).CurrentStateID(), row.from);
        g.calls.clear();

        Apply(g, row.event);
        EXPECT_EQ(g.Objective(2).CurrentStateID(), row.to);
        // Other zones may move on the same event: "objective away" also turns zone 3 from Normal
        // to Active. Their calls are left out here.
        std::vector<Call> zone2;
        for (const Call& c : g.calls) {
            if (c.zone == 2) {
                zone2.push_back(c);
            }
        }
        if (row.from == row.to) {
            EXPECT_TRUE(zone2.empty());
        } else {
            // Both teeth of the zone hear End of the old state (still current), then both hear
            // Begin of the new one (already current).
            ASSERT_EQ(zone2.size(), 4u);
            // The four calls are End, End, Begin, Begin, with the teeth in the same order both
            // times, so call i and call i + 2 belong to the same tooth.
            for (std::size_t i = 0; i < 2; ++i) {
                const Call& end = zone2[i];
                const Call& begin = zone2[i + 2];
                EXPECT_EQ(end.Short(), std::string("z2 ") + StateName(row.from) + ".End");
                EXPECT_EQ(end.seen, row.from);
                EXPECT_EQ(begin.Short(), std::string("z2 ") + StateName(row.to) + ".Begin");
                EXPECT_EQ(begin.seen, row.to);
                // The time in the state is already back to zero when Begin is told.
                EXPECT_EQ(begin.time, 0.0f);
                EXPECT_EQ(end.feedback, begin.feedback);
            }
            EXPECT_EQ(zone2[1].feedback, "tooth2_1");
        }
        // The next frame loops the state now current.
        g.calls.clear();
        g.Frame();
        Texts looped = Timed(g, "tooth2_0");
        ASSERT_EQ(looped.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix and leaves the times after it open.
        EXPECT_EQ(looped[0].rfind(std::string(StateName(row.to)) + ".Loop", 0), 0u) << looped[0];
    }
}

// Objective and brush act as two flags, and one event changes one of them. Normal to Completing,
// or Active to Brushing, would need both to change at once, so a random run must never show such a
// step.
TEST(BrushObjectiveTest, NoEventStepsBetweenNormalAndCompletingOrActiveAndBrushing) {
    Game g;
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 rng(12345);
    for (int i = 0; i < 400; ++i) {
        if (rng() % 2 == 0) {
            Apply(g, {Event::Objective, static_cast<int>(rng() % 5)});
        } else {
            // Six values, one more than for objectives, so that lost brushes (5) are mixed in.
            Apply(g, {Event::Brush, static_cast<int>(rng() % 6)});
        }
        g.Frame();
    }
    int changes = 0;
    for (int z = 0; z < 5; ++z) {
        std::vector<Call> seen;
        for (const Call& c : g.calls) {
            // Both teeth of a zone hear the same calls, so one is enough; without the Loops, what
            // remains must be strict pairs of End and Begin.
            if (c.feedback == "tooth" + std::to_string(z) + "_0" && c.kind != "Loop") {
                seen.push_back(c);
            }
        }
        ASSERT_EQ(seen.size() % 2, 0u);
        for (std::size_t i = 0; i < seen.size(); i += 2) {
            ASSERT_EQ(seen[i].kind, "End");
            ASSERT_EQ(seen[i + 1].kind, "Begin");
            auto from = static_cast<unsigned>(seen[i].state);
            auto to = static_cast<unsigned>(seen[i + 1].state);
            // The states' numbers carry the two flags as bits, so a legal step differs in exactly
            // one bit. Renumbering the states without keeping this would break the check.
            EXPECT_EQ(std::popcount(from ^ to), 1)
                << "zone " << z << ": " << seen[i].Short() << " then " << seen[i + 1].Short();
            ++changes;
        }
    }
    // Guards against a run in which hardly anything moved and the loop above had nothing to check.
    EXPECT_GT(changes, 100);
}

TEST(BrushObjectiveTest, NewObjectiveChangesStateBeforeItsPositionIsRecorded) {
    Game g;
    // Zone 0 is also what an objective reports before one was ever given. SetObjective(0) must
    // still activate zone 0, as the "z0 Active.End" below shows.
    EXPECT_EQ(g.Objective(2).CurrentObjectivePosition(), Zone(0));
    g.SetObjective(0);
    g.Brush(2);
    ASSERT_TRUE(g.Objective(2).IsState(EBrushStateType::Brushing));
    g.calls.clear();

    // Apply runs no frame, unlike SetObjective, so no Loop calls mix with the four expected ones.
    Apply(g, {Event::Objective, 2});
    std::vector<std::string> heard;
    for (const Call& c : g.calls) {
        if (c.feedback.ends_with("_0")) {
            heard.push_back(c.Short() + " objective=" + std::to_string(c.objectiveSeen));
        }
    }
    // The new objective is 2, yet each call still reads 0, because the position is stored after
    // the state has changed. Zone 0 comes first since Apply walks the objectives in order.
    EXPECT_EQ(heard, (Texts{"z0 Active.End objective=0", "z0 Normal.Begin objective=0",
                            "z2 Brushing.End objective=0", "z2 Completing.Begin objective=0"}));
    for (int z = 0; z < 5; ++z) {
        EXPECT_EQ(g.Objective(z).CurrentObjectivePosition(), Zone(2));
    }

    // Naming the same zone again changes nothing and tells nobody.
    g.calls.clear();
    Apply(g, {Event::Objective, 2});
    EXPECT_TRUE(g.calls.empty());
    EXPECT_TRUE(g.Objective(2).IsState(EBrushStateType::Completing));
}

// SetObjective and Brush each send their event and then run one frame of 100 ms. Active therefore
// loops three times, once in SetObjective and twice in Frames(2), before Brush(2) ends it at
// t=300. The state's own time restarts at each change, while the accumulated time runs on.
TEST(BrushObjectiveTest, LoopCountsTheFrameBeforeNotifyingAndEndClearsTimeAfter) {
    Game g;
    g.SetObjective(2);
    g.Frames(2);
    g.Brush(2);
    g.paused = true;
    g.Frames(2);
    g.paused = false;
    g.Frame();
    g.Brush(3);
    EXPECT_EQ(Timed(g, "tooth2_0"), (Texts{
                                        "Normal.End t=0 acc=0",
                                        "Active.Begin t=0 acc=0",
                                        "Active.Loop t=100 acc=100",
                                        "Active.Loop t=200 acc=200",
                                        "Active.Loop t=300 acc=300",
                                        "Active.End t=300 acc=300",
                                        "Completing.Begin t=0 acc=300",
                                        "Completing.Loop t=100 acc=400",
                                        // two paused frames count nothing
                                        "Completing.Loop t=200 acc=500",
                                        "Completing.End t=200 acc=500",
                                        "Active.Begin t=0 acc=500",
                                        "Active.Loop t=100 acc=600",
                                    }));
    EXPECT_FLOAT_EQ(g.Objective(2).CurrentState().Info().Time, 0.1f);
    // Zones that never changed state loop Normal with the same clock.
    EXPECT_EQ(Ms(g.Objective(1).GetState(EBrushStateType::Normal).Info().AccumulateTime), 600);
}

TEST(BrushObjectiveTest, AllFourStatesShareOneInfoOverTheObjectivesTeeth) {
    Game g;
    BrushObjective& o = g.Objective(2);
    // Comparing addresses proves that the states hold the same Info and not equal copies, which is
    // what lets the accumulated time carry over from one state to the next.
    const auto* shared = &o.GetState(EBrushStateType::Normal).Info();
    for (auto type : {EBrushStateType::Active, EBrushStateType::Brushing, EBrushStateType::Completing}) {
        EXPECT_EQ(&o.GetState(type).Info(), shared);
    }
    EXPECT_EQ(shared->Position, Zone(2));
    EXPECT_EQ(shared->Teeth, o.Teeth());
    ASSERT_EQ(o.Teeth()->size(), 2u);
    EXPECT_EQ(o.Teeth()->at(1).lock().get(), g.teeth[2][1].lock().get());

    // Three frames give the original a running clock, so the zeros found in the copy below show
    // that copying keeps the position and the teeth but starts both times afresh.
    g.Frames(3);
    objective_test::Info copy(o.GetState(EBrushStateType::Normal).Info());
    EXPECT_EQ(copy.Position, Zone(2));
    EXPECT_EQ(copy.Teeth, o.Teeth());
    EXPECT_EQ(copy.Time, 0.0f);
    EXPECT_EQ(copy.AccumulateTime, 0.0f);

    // Max and -1 lie just outside the valid states on either side. The rejected SetCurrentStateID
    // must also leave the current state alone, which the last line checks.
    EXPECT_THROW(o.GetState(EBrushStateType::Max), std::out_of_range);
    EXPECT_THROW(o.GetState(static_cast<EBrushStateType>(-1)), std::out_of_range);
    EXPECT_THROW(o.SetCurrentStateID(EBrushStateType::Max), std::out_of_range);
    EXPECT_TRUE(o.IsState(EBrushStateType::Normal));
}

TEST(BrushObjectiveTest, PositionsReceivedWhilePausedApplyOnTheFirstRunningFrame) {
    Game g;
    g.SetObjective(2);
    g.paused = true;
    // One frame runs with the pause set before any position arrives, so the objective is already
    // paused when the brush moves.
    g.Frame();
    g.calls.clear();
    g.Brush(3);
    g.Brush(2);
    EXPECT_TRUE(g.Transitions().empty());
    // Of the two positions, the later one is kept. Zone 3 was overwritten before the game resumed,
    // so it has no transition at all below.
    EXPECT_EQ(g.Objective(2).LastState(), Zone(2));
    EXPECT_TRUE(g.Objective(2).IsPaused());
    EXPECT_TRUE(g.Objective(2).IsState(EBrushStateType::Active));

    g.paused = false;
    g.Frame();
    EXPECT_EQ(g.Transitions(), (Texts{"z2 Active.End", "z2 Completing.Begin"}));
    // Re-applying the same position every running frame tells nobody.
    g.Frames(3);
    // Transitions leaves out the Loops and empties the log when read, so this sees only what came
    // after the check above.
    EXPECT_TRUE(g.Transitions().empty());

    // A lost brush keeps the brush flag, paused or not.
    g.Brush(5);
    EXPECT_TRUE(g.Objective(2).IsState(EBrushStateType::Completing));
    EXPECT_EQ(g.Objective(2).LastState(), Zone(5));
    // A real position, unlike a lost one, moves the flag: zone 0 gains the brush and zone 2, still
    // the objective, falls back to Active.
    g.Brush(0);
    EXPECT_EQ(g.Transitions(),
              (Texts{"z0 Normal.End", "z0 Brushing.Begin", "z2 Completing.End", "z2 Active.Begin"}));
}

TEST(BrushObjectiveTest, ReleaseReturnsToNormalAndStopsListeningToTheCamera) {
    Game g;
    g.SetObjective(2);
    g.Brush(2);
    g.calls.clear();
    Apply(g, {Event::Release});
    EXPECT_EQ(g.Transitions(), (Texts{"z2 Completing.End", "z2 Normal.Begin"}));
    g.Brush(2);
    g.Brush(4);
    EXPECT_TRUE(g.Transitions().empty());
    // The 2 dates from the Brush(2) sent before the release.
    EXPECT_EQ(g.Objective(4).LastState(), Zone(2)); // not heard after release
    for (int z = 0; z < 5; ++z) {
        EXPECT_TRUE(g.Objective(z).IsState(EBrushStateType::Normal));
    }
}

TEST(BrushObjectiveTest, DestroyedObjectiveLeavesTheCameraEvent) {
    // The event is static and outlives each Game, so the counts are compared with what was there
    // before instead of with zero.
    auto before = Havlora::FaceDetectionManager::OnToothbrushPosition.Count();
    {
        Game g;
        EXPECT_EQ(Havlora::FaceDetectionManager::OnToothbrushPosition.Count(), before + 5);
        // This call takes one objective off the camera event, five listeners becoming four, so the
        // Brush(1) below no longer reaches zone 1.
        g.Objective(1).OnUlvoStartHandler();
        EXPECT_EQ(Havlora::FaceDetectionManager::OnToothbrushPosition.Count(), before + 4);
        g.Brush(1);
        EXPECT_TRUE(g.Objective(1).IsState(EBrushStateType::Normal));
    }
    EXPECT_EQ(Havlora::FaceDetectionManager::OnToothbrushPosition.Count(), before);
    Havlora::FaceDetectionManager::OnToothbrushPosition.Raise(Zone(1)); // reaches nothing gone
}

TEST(BrushObjectiveTest, DeviceZonesMapThroughTheTable) {
    // The index is the device zone and the value the game zone, so device zones 0 to 2 give zone
    // 2, and 6, 7, 14 and 15 all give the centre, 4.
    const std::vector<int> expected = {2, 2, 2, 3, 3, 3, 4, 4, 0, 0, 0, 1, 1, 1, 4, 4};
    for (int z = 0; z < 16; ++z) {
        EXPECT_EQ(Havlora::GameZoneOf(static_cast<UlvoToothbrushZone>(z)), Zone(expected[z])) << z;
    }
    // Values outside the sixteen entries, negative ones included, must give zone 5, the lost
    // brush, and not read past the table.
    for (int z : {-1, 16, -100, 1 << 30}) {
        EXPECT_EQ(Havlora::GameZoneOf(static_cast<UlvoToothbrushZone>(z)), Zone(5)) << z;
    }

    Game g;
    BrushObjective& center = g.Objective(4);
    center.OnToothBrushPositionHandler(UlvoToothbrushZone::TopIncisorInterior);
    EXPECT_TRUE(center.IsState(EBrushStateType::Brushing));
    // Device zone 16 becomes zone 5: it is recorded as the last position but does not take the
    // brush off the zone, so the state stays Brushing.
    center.OnToothBrushPositionHandler(static_cast<UlvoToothbrushZone>(16));
    EXPECT_EQ(center.LastState(), Zone(5));
    EXPECT_TRUE(center.IsState(EBrushStateType::Brushing));
    center.OnToothBrushPositionHandler(UlvoToothbrushZone::None);
    EXPECT_TRUE(center.IsState(EBrushStateType::Brushing));
    center.OnToothBrushPositionHandler(UlvoToothbrushZone::BottomMolarLeftOcclusal);
    EXPECT_TRUE(center.IsState(EBrushStateType::Normal));
    EXPECT_EQ(center.LastState(), Zone(2));
}

TEST(BrushObjectiveTest, CandidateZonesSetTheBrushFlagOnlyInTheObjectiveZone) {
    using Z = UlvoToothbrushZone;
    Game g;
    BrushObjective& zone2 = g.Objective(2);
    // The objective is not zone 2 yet, so a candidate there is too weak a sign to start Brushing;
    // a received position would have done so.
    zone2.OnToothBrushPossiblePositionHandler({Z::BottomMolarLeftExterior});
    EXPECT_TRUE(zone2.IsState(EBrushStateType::Normal));

    g.SetObjective(2);
    zone2.OnToothBrushPossiblePositionHandler({Z::TopMolarLeftOcclusal, Z::BottomMolarLeftInterior});
    EXPECT_TRUE(zone2.IsState(EBrushStateType::Completing));
    EXPECT_EQ(zone2.LastState(), Zone(5)); // candidates are not a received position

    g.paused = true;
    g.Frame();
    // A list without the objective zone changes nothing while the game is paused; the same zone,
    // sent again once it runs, takes the brush off.
    zone2.OnToothBrushPossiblePositionHandler({Z::TopIncisorExterior});
    EXPECT_TRUE(zone2.IsState(EBrushStateType::Completing));
    g.paused = false;
    // A running frame applies the last received position again. That is still 5, which leaves the
    // brush flag alone, so the frame does not undo what the candidates set.
    g.Frame();
    // The unknown value 99 in the list matches no zone and does not stop the rest from being
    // judged.
    zone2.OnToothBrushPossiblePositionHandler({Z::TopIncisorExterior, static_cast<Z>(99)});
    EXPECT_TRUE(zone2.IsState(EBrushStateType::Active));
    zone2.OnToothBrushPossiblePositionHandler({});
    EXPECT_TRUE(zone2.IsState(EBrushStateType::Active));
}

} // namespace
