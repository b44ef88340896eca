/*
 * Scripted drag and swipe steps are run against a live session, and the tests check the finger
 * frames and swipes that come out. A line of script is parsed into a step, the runner plays it
 * frame by frame, and two components in the start scene see the resulting touches: one logs them,
 * the other turns them into swipe events. The log is static and outlives a test, so it has to be
 * emptied before a gesture is measured.
 */
#include "cli/AppRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/home/GestureRecognizer.h"
#include "cli/AppSession.h"
#include "cli/AppTimeline.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "support/TempFolder.h"

namespace {

using TovixApp::GestureRecognizer;
using TovixApp::SwipeDirection;
using TovixCli::AppRunner;
using TovixCli::AppScript;

// The first finger of every frame, as the app's components read it.
class FingerLog : public engine::Component {
public:
    // Static because the scene creates the component itself, which leaves the tests no instance to
    // ask.
    inline static std::vector<engine::Touch> seen;

protected:
    void Update() override {
        const engine::Input& input = GetEngine().GetInput();
        // Frames without a finger add nothing, so the log's size is the number of frames a finger
        // was reported.
        if (input.TouchCount() > 0) {
            seen.push_back(input.GetTouch(0));
        }
    }
};

// Members are built in the order declared, and later ones hold on to earlier ones: the timeline
// takes out and clock, the runner takes session, timeline and clock. Reordering them would pass
// objects that aren't built yet.
struct AppRunnerTest : testing::Test {
    test_support::TempFolder folder;
    std::ostringstream out;
    TovixCli::AppClock clock;
    TovixCli::AppTimeline timeline{out, clock};
    TovixCli::AppSession session{TovixCli::AppSession::Options{
        folder.Path() / "data", std::nullopt, [](engine::Engine& engine) {
            engine.Scenes().Register("StartupScene", [](engine::Scene& scene) {
                scene.CreateObject("Fingers").AddComponent<FingerLog>();
                scene.CreateObject("Gestures").AddComponent<GestureRecognizer>();
            });
        }}};
    AppRunner runner{session, timeline, clock, {}};
    // Declared before the subscription whose handler appends to it, so it is still alive when that
    // subscription is destroyed.
    std::vector<SwipeDirection> swipes;
    engine::Subscription heard =
        GestureRecognizer::OnSwipe.Connect([this](SwipeDirection d) { swipes.push_back(d); });

    AppRunnerTest() {
        FingerLog::seen.clear();
        // The timeline is attached before the session starts, so it is in place for the start
        // itself.
        timeline.Attach(session);
        session.Start();
        runner.Frame();
    }
    // The destructor's body runs before the members are destroyed, so session and timeline both
    // still exist here.
    ~AppRunnerTest() override { timeline.Detach(); }

    void Run(const std::string& line) {
        // Reads one line and runs its first step; at(0) throws if the line holds no step. A failed
        // ASSERT below leaves this helper, not the test that called it.
        const auto done = runner.Run(AppScript::Read(line).at(0));
        ASSERT_TRUE(done.has_value()) << line << ": " << done.error();
    }
};

TEST_F(AppRunnerTest, ADragMovesOneFingerEvenlyFromItsPointOverHalfASecond) {
    Run("now drag 100 200 60 -30");
    const auto& seen = FingerLog::seen;
    // One Began frame, 29 Moved and one Ended make 31. The 30 moves share the drag of 60, -30, so
    // a move is 2, -1 and the finger ends at 160, 170.
    ASSERT_EQ(seen.size(), 31u) << "pressed, then 30 frames of movement at 60 a second";
    EXPECT_EQ(seen.front().phase, engine::TouchPhase::Began);
    EXPECT_EQ(seen.front().position, (engine::Vector2{100, 200}));
    // Leaves out the first and last frames, which have their own phases. Writing i + 1 on the left
    // avoids subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].phase, engine::TouchPhase::Moved) << i;
        EXPECT_NEAR(seen[i].deltaPosition.x, 2, 1e-4) << i;
        EXPECT_NEAR(seen[i].deltaPosition.y, -1, 1e-4) << i;
    }
    EXPECT_EQ(seen.back().phase, engine::TouchPhase::Ended);
    EXPECT_NEAR(seen.back().position.x, 160, 1e-3);
    EXPECT_NEAR(seen.back().position.y, 170, 1e-3);

    // A start at x 5000 is past the screen's edge. The script reads without complaint; it is the
    // runner that returns the error.
    const auto refused = runner.Run(AppScript::Read("drag 5000 10 1 1").at(0));
    ASSERT_FALSE(refused.has_value());
    EXPECT_NE(refused.error().find("off the screen"), std::string::npos) << refused.error();
}

TEST_F(AppRunnerTest, ASwipeCrossesTheMiddleOfTheScreenTheWayItNames) {
    for (const char* line : {"now swipe left", "now swipe right", "now swipe up", "now swipe down"}) {
        // Emptied per swipe so front and back belong to this one; swipes is left to gather all
        // four for the check after the loop.
        FingerLog::seen.clear();
        Run(line);
        const auto& seen = FingerLog::seen;
        ASSERT_FALSE(seen.empty());
        const engine::Vector2 from = seen.front().position;
        const engine::Vector2 to = seen.back().position;
        // The midpoint of start and end is compared, so the swipe's length may change without
        // breaking this.
        EXPECT_NEAR((from.x + to.x) / 2, 540, 1e-3) << line;
        EXPECT_NEAR((from.y + to.y) / 2, 960, 1e-3) << line;
        EXPECT_EQ(seen.back().phase, engine::TouchPhase::Ended) << line;
    }
    EXPECT_EQ(swipes, (std::vector<SwipeDirection>{SwipeDirection::Left, SwipeDirection::Right,
                                                   SwipeDirection::Up, SwipeDirection::Down}))
        << "each heard as one swipe of its direction";
}

} // namespace
