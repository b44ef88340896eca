/*
 * Exercises helpers that find a component near an object and run an action on it, switch children
 * on and off, and add or remove pointer listeners. Lookups go through record, which notes the id
 * of each lamp it is given, while errors collects what the helpers log when they find nothing. The
 * log travels from the engine's debug console through the logger that SetUp subscribes to. The
 * listener tests reuse that fixture and add a target object whose callbacks note their names in
 * calls.
 */
#include "core/utils/GameObjectExtensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/logging/DebugConsolePrefab.h"
#include "core/logging/Logger.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"

namespace {

using engine::EventTriggerType;
using TovixCore::GameObjectExtensions;

class Lamp : public engine::Component {
public:
    explicit Lamp(std::string id = "") : id(std::move(id)) {}
    std::string id;
};

// Follows the object's name in the logged message; the type appears without its namespace.
const char* const missingLamp = " is trying to access a null component of type Lamp";

// Captures each error logged during a test, so that a test can check the exact messages or that
// there were none.
class GameObjectExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* console = Havlora::DebugConsolePrefab::Build(engine).GetComponent<Havlora::MobileDebugView>();
        ASSERT_NE(console, nullptr);
        // The console gets the same logger that the next statement subscribes to, so errors
        // reaching the console also arrive in the errors list.
        console->InjectBindings(logger);
        logger->NewLog().Add([this](const Havlora::Log& log) {
            if (log.Level == Havlora::LogLevel::Error) {
                errors.push_back(log.Message);
            }
        });
    }

    // Runs a lookup with an action that records the id of what it was given.
    std::vector<std::string> seen;
    GameObjectExtensions::Action<Lamp> record = [this](Lamp& lamp) { seen.push_back(lamp.id); };

    std::vector<std::string> errors; // outlives the engine, whose console may still log
    // Members are destroyed in reverse order, so errors is still there while the engine shuts
    // down. Moving it below the engine would leave the subscription writing to a dead vector.
    engine::Engine engine;
    std::shared_ptr<Havlora::Logger> logger = std::make_shared<Havlora::Logger>();
};

TEST_F(GameObjectExtensionsTest, SingleResultLookupsLogAndReturnNullWhenNothingIsFound) {
    auto& door = engine.CreateObject("Door");
    auto& hinge = door.CreateChild("Hinge");
    hinge.AddComponent<Lamp>("under the hinge");
    // Carries no lamp; it only serves as the receiver for the overloads that take a component
    // instead of an object.
    struct Other : engine::Component {};
    auto& receiver = door.AddComponent<Other>();

    using Lookup = std::function<Lamp*()>;
    // The lamp sits on the child, and none of these lookups goes downwards, so all of them miss.
    // The message names the object even when a component was passed.
    const std::vector<std::pair<std::string, Lookup>> lookups{
        {"Door", [&] { return GameObjectExtensions::DoWithComponent<Lamp>(door, record); }},
        {"Door", [&] { return GameObjectExtensions::DoWithComponent<Lamp>(receiver, record); }},
        {"Door", [&] { return GameObjectExtensions::DoWithComponentInParent<Lamp>(receiver, record); }},
        {"Door", [&] { return GameObjectExtensions::DoWithComponentInParents<Lamp>(door, record); }},
        {"Door", [&] { return GameObjectExtensions::DoWithComponentInParents<Lamp>(receiver, record); }},
    };
    for (const auto& [name, lookup] : lookups) {
        // Cleared for each lookup, so that exactly one message per miss is proved.
        errors.clear();
        EXPECT_EQ(lookup(), nullptr);
        EXPECT_EQ(errors, (std::vector<std::string>{name + missingLamp}));
    }
    EXPECT_TRUE(seen.empty());

    // A lamp only under an inactive child is not found either.
    hinge.SetActive(false);
    errors.clear();
    EXPECT_EQ(GameObjectExtensions::DoWithComponentInChildren<Lamp>(receiver, record), nullptr);
    EXPECT_EQ(GameObjectExtensions::DoWithComponentInChildren<Lamp>(door, record), nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{std::string("Door") + missingLamp,
                                                std::string("Door") + missingLamp}));
    EXPECT_TRUE(seen.empty());
}

TEST_F(GameObjectExtensionsTest, ShortNameDropsNamespaces) {
    auto& object = engine.CreateObject("Stage");
    // The object has no EventTrigger, so the action is not run and the message shows how a type
    // from another namespace is printed.
    GameObjectExtensions::DoWithComponent<engine::EventTrigger>(object, [](engine::EventTrigger&) {});
    EXPECT_EQ(errors,
              (std::vector<std::string>{"Stage is trying to access a null component of type EventTrigger"}));
}

TEST_F(GameObjectExtensionsTest, LookupsRunTheActionOnWhatTheyFind) {
    auto& root = engine.CreateObject("root");
    root.AddComponent<Lamp>("root");
    auto& middle = root.CreateChild("middle");
    auto& leaf = middle.CreateChild("leaf");
    leaf.AddComponent<Lamp>("leaf");
    struct Other : engine::Component {};
    auto& leafReceiver = leaf.AddComponent<Other>();
    auto& middleReceiver = middle.AddComponent<Other>();

    EXPECT_EQ(GameObjectExtensions::DoWithComponent<Lamp>(leafReceiver, record)->id, "leaf");
    // middle has no lamp, so the one on its direct parent is used.
    EXPECT_EQ(GameObjectExtensions::DoWithComponentInParent<Lamp>(middleReceiver, record)->id, "root");
    // The search upwards begins at the object itself: leaf has its own lamp and root is not
    // reached.
    EXPECT_EQ(GameObjectExtensions::DoWithComponentInParents<Lamp>(leafReceiver, record)->id, "leaf");
    // From middle, which has none, the same search climbs to root.
    EXPECT_EQ(GameObjectExtensions::DoWithComponentInParents<Lamp>(middle, record)->id, "root");
    EXPECT_EQ(GameObjectExtensions::DoWithComponentInChildren<Lamp>(middleReceiver, record)->id, "leaf");
    // The search downwards also begins at the object itself, so root's own lamp wins over leaf's.
    EXPECT_EQ(GameObjectExtensions::DoWithComponentInChildren<Lamp>(root, record)->id, "root");
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf", "root", "leaf", "root", "leaf", "root"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameObjectExtensionsTest, ComponentsInChildrenRunOncePerChildThatHasOne) {
    auto& parent = engine.CreateObject("parent");
    parent.AddComponent<Lamp>("parent itself");
    auto& first = parent.CreateChild("first");
    first.AddComponent<Lamp>("first");
    first.AddComponent<Lamp>("first, second lamp");
    first.CreateChild("below first").AddComponent<Lamp>("below first");
    parent.CreateChild("empty");
    auto& deep = parent.CreateChild("deep");
    auto& hidden = deep.CreateChild("hidden");
    hidden.AddComponent<Lamp>("hidden");
    hidden.SetActive(false);
    deep.CreateChild("shown").AddComponent<Lamp>("shown");

    GameObjectExtensions::DoWithComponentsInChildren<Lamp>(parent, record);
    // One lamp per direct child: first gives its first lamp, so neither its second nor the one
    // below it is seen. empty is passed over without an error, deep skips the inactive hidden and
    // gives shown. The parent's own lamp does not count.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "shown"}));

    seen.clear();
    auto& lonely = engine.CreateObject("lonely");
    GameObjectExtensions::DoWithComponentsInChildren<Lamp>(lonely.AddComponent<Lamp>("lonely"), record);
    // Without children nothing runs, even though the object itself has a lamp, and unlike the
    // single lookups this logs nothing.
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameObjectExtensionsTest, SetActiveChildrensLeavesTheObjectAlone) {
    auto& parent = engine.CreateObject("parent");
    auto& a = parent.CreateChild("a");
    auto& b = parent.CreateChild("b");
    auto& grandchild = a.CreateChild("grandchild");
    // Switched off beforehand, to tell apart a change of the direct children from one of the whole
    // tree.
    grandchild.SetActive(false);
    b.SetActive(false);

    GameObjectExtensions::SetActiveChildrens(parent, false);
    EXPECT_TRUE(parent.ActiveSelf());
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    GameObjectExtensions::SetActiveChildrens(parent, true);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    // Only direct children are set, so the grandchild keeps its own inactive flag although its
    // parent is active again.
    EXPECT_FALSE(grandchild.ActiveSelf());
}

// Adds a target object and named callbacks to the base fixture. The base part is built first, so
// engine exists when target is created from it.
class ListenerTest : public GameObjectExtensionsTest {
protected:
    void Raise(EventTriggerType type) {
        // The trigger is fetched without a null check, so a listener must have been added before
        // Raise is called. The position's y of 2 turns up in the text that one test expects.
        target.GetComponent<engine::EventTrigger>()->Raise(type, engine::PointerEventData{{1, 2}});
    }
    engine::SceneObject& target = engine.CreateObject("target");
    std::vector<std::string> calls;
    engine::EventTrigger::Callback Call(std::string name) {
        // The name is captured by value, because the callback outlives this call.
        return [this, name](const engine::PointerEventData&) { calls.push_back(name); };
    }
};

TEST_F(ListenerTest, EveryAddAppendsAnEntryOnOneTrigger) {
    GameObjectExtensions::AddListener(target, EventTriggerType::PointerClick, Call("a"));
    GameObjectExtensions::AddListener(target, EventTriggerType::PointerDown, Call("down"));
    GameObjectExtensions::AddListener(target, EventTriggerType::PointerClick, Call("b"));
    // The first AddListener creates the trigger and the later ones reuse it.
    ASSERT_EQ(target.GetComponents<engine::EventTrigger>().size(), 1u);
    const auto& triggers = target.GetComponent<engine::EventTrigger>()->triggers;
    // Both clicks keep an entry of their own instead of being merged under one event type, which
    // also preserves the order in which they run.
    ASSERT_EQ(triggers.size(), 3u);
    EXPECT_EQ(triggers[2]->eventID, EventTriggerType::PointerClick);

    Raise(EventTriggerType::PointerClick);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    Raise(EventTriggerType::Drag);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ListenerTest, RemoveTakesTheCallbackFromTheFirstEntryThatHoldsIt) {
    // Without an explicit key AddListener returns one for the new callback, and that key is what
    // RemoveListener needs.
    const auto a = GameObjectExtensions::AddListener(target, EventTriggerType::PointerClick, Call("a"));
    const auto b = GameObjectExtensions::AddListener(target, EventTriggerType::PointerClick, Call("b"));
    GameObjectExtensions::RemoveListener(target, EventTriggerType::PointerClick, b);
    Raise(EventTriggerType::PointerClick);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

    // Removal is per event type.
    calls.clear();
    // a was added for PointerClick, so looking for it under PointerDown finds nothing and it
    // stays.
    GameObjectExtensions::RemoveListener(target, EventTriggerType::PointerDown, a);
    Raise(EventTriggerType::PointerClick);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(ListenerTest, SameKeyInTwoEntriesIsRemovedOneEntryAtATime) {
    struct Clicker {
        void OnClick(const engine::PointerEventData&) {}
    } clicker;
    // A key made from an object and a member function can be used for several listeners. The
    // callbacks still differ, so calls shows which of the two was removed.
    const auto key = engine::CallbackKey::Of(&clicker, &Clicker::OnClick);
    GameObjectExtensions::AddListener(target, EventTriggerType::PointerUp, key, Call("first"));
    GameObjectExtensions::AddListener(target, EventTriggerType::PointerUp, key, Call("second"));
    // Takes the callback out of the first matching entry and stops there, so "second" remains for
    // another call.
    GameObjectExtensions::RemoveListener(target, EventTriggerType::PointerUp, key);
    Raise(EventTriggerType::PointerUp);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

    calls.clear();
    GameObjectExtensions::RemoveListener(target, EventTriggerType::PointerUp, key);
    Raise(EventTriggerType::PointerUp);
    EXPECT_TRUE(calls.empty());
    // Only the callbacks are gone: the two entries stay in the list, now empty.
    EXPECT_EQ(target.GetComponent<engine::EventTrigger>()->triggers.size(), 2u);
}

TEST_F(ListenerTest, RemoveWithoutATriggerDoesNothing) {
    // Removing must not create a trigger as adding does, so the object is still without one
    // afterwards.
    GameObjectExtensions::RemoveListener(target, EventTriggerType::PointerClick, engine::CallbackKey{});
    EXPECT_EQ(target.GetComponent<engine::EventTrigger>(), nullptr);
}

TEST_F(ListenerTest, CallbackAddingAListenerRunsItFromTheNextRaise) {
    GameObjectExtensions::AddListener(
        target, EventTriggerType::PointerClick, [this](const engine::PointerEventData& data) {
            calls.push_back("outer " + std::to_string(static_cast<int>(data.position.y)));
            // Grows the trigger's list while Raise is working through it. The new entry must
            // neither disturb that pass nor take part in it.
            GameObjectExtensions::AddListener(target, EventTriggerType::PointerClick, Call("inner"));
        });
    Raise(EventTriggerType::PointerClick);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer 2"}));
    calls.clear();
    Raise(EventTriggerType::PointerClick);
    // Only one "inner" runs: the one added in the first raise. This second raise has added
    // another, which would run from the third on.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer 2", "inner"}));
}

} // namespace
