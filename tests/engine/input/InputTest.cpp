/*
 * Feeds touches, pointer actions and keys into the input state and checks what a frame sees of
 * them and what is left afterwards. Input set before a Tick is visible to the Update calls of that
 * frame; when the frame ends, touches age and the press and release edges are cleared, while a
 * held button and the pointer position stay. Small watcher components take a record in each
 * Update, because reading the input after Tick would already show the aged state.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/Engine.h"

namespace {

using engine::Touch;
using engine::TouchPhase;

TEST(InputTest, TouchesAgeAfterEachFrameAsAFingerStillThereWould) {
    engine::Engine engine;
    engine::Input& input = engine.GetInput();
    // One touch for each way of ageing: a new and a moving finger both become stationary, and the
    // moving one loses its delta of (0, 6), while an ended touch is dropped.
    input.SetTouches({Touch{1, {10, 20}, {0, 0}, TouchPhase::Began},
                      Touch{2, {30, 40}, {0, 6}, TouchPhase::Moved},
                      Touch{3, {50, 60}, {0, 0}, TouchPhase::Ended}});
    ASSERT_EQ(input.TouchCount(), 3);

    engine.Tick(0.1f);

    ASSERT_EQ(input.TouchCount(), 2) << "the ended touch is gone";
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).deltaPosition, (engine::Vector2{0, 0}));
    EXPECT_EQ(input.GetTouch(1).position, (engine::Vector2{30, 40})) << "a finger that stays keeps its place";
}

TEST(InputTest, UpdatesSeeTheTouchesOfTheirFrame) {
    engine::Engine engine;
    struct Watcher : engine::Component {
        std::vector<int> counts;
        void Update() override { counts.push_back(GetEngine().GetInput().TouchCount()); }
    };
    auto& watcher = engine.CreateObject("Watcher").AddComponent<Watcher>();
    // A cancelled touch is still seen by the Update of its own frame and is gone by the next,
    // hence the counts 1 and 0.
    engine.GetInput().AddTouch(Touch{0, {1, 1}, {0, 0}, TouchPhase::Canceled});
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(watcher.counts, (std::vector<int>{1, 0}));
}

TEST(InputTest, ATouchOutsideTheListIsRefused) {
    engine::Input input;
    EXPECT_THROW(input.GetTouch(0), std::out_of_range);
    input.AddTouch({});
    EXPECT_NO_THROW(input.GetTouch(0));
    // A negative index is refused even though the list now has an entry.
    EXPECT_THROW(input.GetTouch(-1), std::out_of_range);
    input.ClearTouches();
    EXPECT_EQ(input.TouchCount(), 0);
}

// What one frame's Update sees of the primary pointer and the back key.
struct Seen {
    bool down = false, held = false, up = false, back = false;
    engine::Vector2 at;
    // Comparing all members lets a test match whole frames against a list of expected ones.
    friend bool operator==(const Seen&, const Seen&) = default;
};

struct PointerWatcher : engine::Component {
    std::vector<Seen> frames;
    void Update() override {
        const engine::Input& in = GetEngine().GetInput();
        // The values must follow the member order of Seen: down, held, up, back, position.
        frames.push_back({in.GetMouseButtonDown(0), in.GetMouseButton(0), in.GetMouseButtonUp(0),
                          in.GetKeyDown(engine::KeyCode::Escape), in.MousePosition()});
    }
};

TEST(InputTest, PointerPressAndReleaseHoldForOneFrameAndTheButtonStaysHeldBetween) {
    engine::Engine engine;
    auto& watcher = engine.CreateObject("Watcher").AddComponent<PointerWatcher>();
    engine::Input& input = engine.GetInput();
    // Each input call is followed by a Tick, so each recorded frame shows one step: pressed, held
    // and moved, released, then idle at the last position.
    input.PressPointer({10, 20});
    engine.Tick(0.1f);
    input.MovePointer({15, 25});
    engine.Tick(0.1f);
    input.ReleasePointer({30, 40});
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    const std::vector<Seen> expected{{true, true, false, false, {10, 20}},
                                     {false, true, false, false, {15, 25}},
                                     {false, false, true, false, {30, 40}},
                                     {false, false, false, false, {30, 40}}};
    EXPECT_EQ(watcher.frames, expected);
    EXPECT_EQ(input.PointerPressPosition(), (engine::Vector2{10, 20}));
    EXPECT_EQ(input.PointerReleasePosition(), (engine::Vector2{30, 40}));
}

TEST(InputTest, APressAndReleaseBeforeOneFrameCountAsBothAndOnlyButtonZeroExists) {
    engine::Engine engine;
    auto& watcher = engine.CreateObject("Watcher").AddComponent<PointerWatcher>();
    engine::Input& input = engine.GetInput();
    input.PressPointer({1, 2});
    // Both edges fall into the same frame, so it sees down and up together, while held is already
    // false because the button is up again by then.
    input.ReleasePointer({1, 2});
    input.PressBack();
    // Any button number other than 0 reads as not pressed instead of throwing, even with edges of
    // button 0 pending.
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButtonUp(-1));
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    const std::vector<Seen> expected{{true, false, true, true, {1, 2}}, {false, false, false, false, {1, 2}}};
    EXPECT_EQ(watcher.frames, expected);

    // A second press while held, or a release while up, is no new edge.
    input.ReleasePointer({5, 5});
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    input.PressPointer({6, 6});
    // The button is already held, so the press position stays at (6, 6), but the pointer itself
    // still moves to (7, 7).
    input.PressPointer({7, 7});
    EXPECT_EQ(input.PointerPressPosition(), (engine::Vector2{6, 6}));
    EXPECT_EQ(input.MousePosition(), (engine::Vector2{7, 7}));
}

} // namespace

TEST(InputTest, EachKeyIsDownForItsFrameOnlyAndAlone) {
    using engine::KeyCode;
    // Used without an engine, so the test has to end the frame itself with EndFrame, which clears
    // the key.
    engine::Input input;
    input.PressKey(KeyCode::LeftArrow);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::LeftArrow));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::RightArrow));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    input.EndFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::LeftArrow));
    input.PressKey(KeyCode::RightArrow);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::RightArrow));
}
