/*
 * Plays short clips on scene objects and checks which events and end notices arrive, and in which
 * frame. Clip events travel as messages to a receiver on the same object, which writes them with
 * the frame number into a list; the fixture adds the end notices to that list, so their relative
 * order is visible. Time moves only through Tick and Run with fixed steps of 0.1 s, which lets
 * frame numbers be worked out by hand.
 */
#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::WrapMode;
using Lines = std::vector<std::string>;

// Writes the animation events it receives as messages, with the frame; "Switch" plays "Idle".
class Receiver : public engine::Component {
public:
    explicit Receiver(Lines& lines) : lines_(lines) {}

protected:
    void Awake() override {
        for (const char* name : {"Hit", "End", "Switch"}) {
            // The name is captured as a pointer, which stays valid because it points to a string
            // literal.
            RegisterMessage(name, [this, name](const std::string& payload) {
                lines_.push_back(std::string(name) + "(" + payload + ")@" +
                                 std::to_string(GetEngine().GetTime().frameCount));
                if (std::string(name) == "Switch") {
                    // Changes the clip while the animation is still sending an event of the old
                    // one.
                    Object().GetComponent<Animation>()->Play("Idle");
                }
            });
        }
    }

private:
    Lines& lines_;
};

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() : object(engine.CreateObject("chest")) {
        object.AddComponent<Receiver>(lines);
        animation.playAutomatically = false;
        // A clip is its name, length in seconds, whether it loops, and its events as time, message
        // and payload. Open has events at exactly 0 and at its full length, the two edges that are
        // easily missed.
        animation.AddClip({"Open", 0.3f, false, {{0.0f, "Hit", "a"}, {0.2f, "Hit", "b"}, {0.3f, "End", ""}}});
        animation.AddClip({"Idle", 0.2f, true, {{0.1f, "Hit", "idle"}}});
        ends = animation.onClipEnd.Connect([this](const std::string& name) {
            lines.push_back("ended " + name + "@" + std::to_string(engine.GetTime().frameCount));
        });
    }
    engine::Engine engine;
    Lines lines;
    engine::SceneObject& object;
    // Relies on the declaration order: engine and object have to be initialised before this one
    // adds its component.
    Animation& animation = object.AddComponent<Animation>();
    // Declared last and so destroyed first, while the list and the animation its handler belongs
    // to still exist.
    engine::Subscription ends;
};

TEST_F(AnimationTest, AClipPlayedOnceSendsItsEventsStopsAtItsEndAndTellsIt) {
    EXPECT_FLOAT_EQ(animation.Length("Open"), 0.3f);
    EXPECT_EQ(animation.GetWrapMode("Open"), WrapMode::Once);
    EXPECT_EQ(animation.GetClipCount(), 2u);
    engine.Tick(0.1f);
    EXPECT_FALSE(animation.IsPlaying()); // not played automatically
    ASSERT_TRUE(animation.Play("Open"));
    EXPECT_TRUE(animation.IsPlaying("Open"));
    engine.Run(2, 0.1f);
    EXPECT_NEAR(animation.NormalizedTime(), 2.0 / 3.0, 1e-5);
    engine.Run(3, 0.1f);
    // Frame 1 passed before Play, so the clip runs in frames 2 to 4. The event at 0 goes out in
    // the first of them, and the one at 0.3 comes before the end notice.
    EXPECT_EQ(lines, (Lines{"Hit(a)@2", "Hit(b)@3", "End()@4", "ended Open@4"}));
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(animation.CurrentClip(), "Open");
    EXPECT_NEAR(animation.Time(), 0.3, 1e-6);

    lines.clear();
    animation.Play("Open"); // again from its start
    // No frame passes between Play and Stop, so even the event at time 0 isn't sent: events go out
    // from ticks, not from Play.
    animation.Stop();       // rewinds without telling the end
    engine.Run(5, 0.1f);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(animation.Time(), 0.0);
}

TEST_F(AnimationTest, ALoopingClipRepeatsItsEventsAndSpeedScalesOrFreezesIt) {
    animation.Play("Idle");
    engine.Run(10, 0.1f); // five cycles of 0.2 s
    EXPECT_EQ(lines.size(), 5u);
    // The events fall at 0.1, 0.3, 0.5, 0.7 and 0.9 s, which are frames 1, 3, 5, 7 and 9.
    EXPECT_EQ(lines.back(), "Hit(idle)@9");
    EXPECT_TRUE(animation.IsPlaying("Idle"));
    // Time keeps growing over the cycles and doesn't wrap: 1.0 s / 0.2 s = 5.
    EXPECT_NEAR(animation.NormalizedTime(), 5.0, 1e-5);

    animation.speed = 0;
    engine.Run(10, 0.1f);
    EXPECT_NEAR(animation.Time(), 1.0, 1e-5);
    animation.speed = 2;
    engine.Run(5, 0.1f); // 1 s of clip time: five more events
    // 5 frames x 0.1 s x speed 2 adds 1 s. Each step covers a whole 0.2 s cycle, and its event is
    // still sent once.
    EXPECT_NEAR(animation.Time(), 2.0, 1e-5);
    EXPECT_EQ(lines.size(), 10u);

    animation.SetEnabled(false);
    engine.Run(5, 0.1f);
    EXPECT_NEAR(animation.Time(), 2.0, 1e-5);

    // A once clip made to loop never ends.
    lines.clear();
    animation.SetEnabled(true);
    animation.speed = 1;
    animation.SetWrapMode("Open", WrapMode::Loop);
    animation.Play("Open");
    engine.Run(5, 0.1f);
    EXPECT_TRUE(animation.IsPlaying("Open"));
    // The end's event and the next cycle's first share a time; no end is told.
    EXPECT_EQ(lines, (Lines{"Hit(a)@31", "Hit(b)@32", "End()@33", "Hit(a)@33", "Hit(b)@35"}));
}

TEST_F(AnimationTest, DefaultClipPlaysOnStartUnknownClipsWarnAndAHandlerMayPlayAnother) {
    engine::Engine other;
    auto& object2 = other.CreateObject("door");
    Lines doorLines;
    object2.AddComponent<Receiver>(doorLines);
    auto& door = object2.AddComponent<Animation>();
    door.AddClip({"Idle", 0.2f, true, {}});
    door.AddClip({"Swing", 0.5f, false, {{0.1f, "Switch", ""}, {0.5f, "End", ""}}});
    // Automatic playing is left at its default here, unlike in the fixture, so the first frame
    // starts this clip.
    door.defaultClip = "Swing";
    Lines warnings;
    auto reports = other.onReport.Connect([&](engine::Severity severity, const std::string& text) {
        if (severity == engine::Severity::Warning) {
            warnings.push_back(text);
        }
    });
    bool ended = false;
    auto end = door.onClipEnd.Connect([&](const std::string&) { ended = true; });

    EXPECT_FALSE(door.Play("Missing"));
    EXPECT_EQ(warnings, (Lines{"animation on 'door': Play: no clip 'Missing'"}));
    other.Tick(0.1f); // started with the default clip, whose first event plays Idle at once
    EXPECT_EQ(doorLines, (Lines{"Switch()@1"}));
    EXPECT_TRUE(door.IsPlaying("Idle"));
    // Idle begins at 0: what is left of the frame isn't carried over to the newly played clip.
    EXPECT_EQ(door.Time(), 0.0);
    other.Run(10, 0.1f);
    // Swing was replaced before its 0.5 s were up, so neither its End event nor the end notice
    // comes, even a second later.
    EXPECT_FALSE(ended);
    EXPECT_EQ(doorLines.size(), 1u);

    // Removing the clip that is playing also stops the animation.
    door.RemoveClip("Idle");
    EXPECT_FALSE(door.IsPlaying());
    EXPECT_EQ(door.GetClip("Idle"), nullptr);
    EXPECT_NE(door.GetClip("Swing"), nullptr);
}

} // namespace
