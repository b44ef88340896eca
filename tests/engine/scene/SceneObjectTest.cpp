/*
 * Tests the life of scene objects and their components: the order of lifecycle calls, activation,
 * deferred destruction, lookups and parenting. Probe writes the calls it receives into a shared
 * list, which the tests compare with the expected order while stepping frames with Tick. Awake and
 * OnEnable come at once on an active object, while Start, Update and the teardown after Destroy
 * wait for a tick.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The id prefixes each entry, so that several probes can share one list and still be told apart,
// as in "c.Update" and "o.Update".
class Probe : public engine::Component {
public:
    explicit Probe(Calls& calls, std::string id = "p") : calls_(calls), id_(std::move(id)) {}

protected:
    void Awake() override { calls_.push_back(id_ + ".Awake"); }
    void OnEnable() override { calls_.push_back(id_ + ".OnEnable"); }
    void Start() override { calls_.push_back(id_ + ".Start"); }
    void Update() override { calls_.push_back(id_ + ".Update"); }
    void OnDisable() override { calls_.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { calls_.push_back(id_ + ".OnDestroy"); }

private:
    // Held by reference, so the list must outlive the probe, which still writes OnDisable and
    // OnDestroy to it during teardown.
    Calls& calls_;
    std::string id_;
};

TEST(SceneObjectTest, LifecycleRunsInTheUsualOrder) {
    Calls calls; // outlives the engine, whose teardown still reports
    engine::Engine engine;
    auto& object = engine.CreateObject("thing");
    object.AddComponent<Probe>(calls);
    EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable"}));
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    // Start comes once, just before the first Update; the second tick adds only an Update.
    EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));

    calls.clear();
    object.SetActive(false);
    engine.Tick(0.1f);
    object.SetActive(true);
    engine.Tick(0.1f);
    // The tick while inactive adds nothing, and activating again repeats neither Awake nor Start.
    EXPECT_EQ(calls, (Calls{"p.OnDisable", "p.OnEnable", "p.Update"}));
}

TEST(SceneObjectTest, InactiveObjectWakesOnFirstActivation) {
    Calls calls; // outlives the engine, whose teardown still reports
    engine::Engine engine;
    auto& parent = engine.CreateObject("parent");
    parent.SetActive(false);
    auto& child = parent.CreateChild("child");
    // The child itself was never switched off, but its inactive parent holds back even Awake.
    child.AddComponent<Probe>(calls);
    engine.Tick(0.1f);
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable"}));
}

TEST(SceneObjectTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesExpire) {
    Calls calls; // outlives the engine, whose teardown still reports
    engine::Engine engine;
    auto& object = engine.CreateObject("doomed");
    auto& child = object.CreateChild("child");
    child.AddComponent<Probe>(calls, "c");
    // Added after the child's probe, so the order of calls below comes from the hierarchy and not
    // from the order of adding.
    object.AddComponent<Probe>(calls, "o");
    engine::ObjectHandle handle = object.Handle();
    engine::ObjectHandle childHandle = child.Handle();
    engine.Tick(0.1f);
    calls.clear();

    engine.Destroy(object);
    // Destroy only schedules the teardown: until the tick the object is alive and can be found.
    EXPECT_FALSE(handle.expired());
    EXPECT_EQ(engine.Find("doomed"), &object);
    engine.Tick(0.1f);
    EXPECT_TRUE(handle.expired());
    EXPECT_TRUE(childHandle.expired());
    EXPECT_EQ(engine.Find("doomed"), nullptr);
    // The frame still ran Update (parents first) before the teardown (children first).
    EXPECT_EQ(calls, (Calls{"o.Update", "c.Update", "c.OnDisable", "c.OnDestroy", "o.OnDisable", "o.OnDestroy"}));
}

TEST(SceneObjectTest, DestroyingOneComponentKeepsTheObject) {
    Calls calls; // outlives the engine, whose teardown still reports
    engine::Engine engine;
    auto& object = engine.CreateObject("keeper");
    auto& probe = object.AddComponent<Probe>(calls);
    // The weak pointer can still be asked once the component is destroyed, when the reference may
    // no longer be used.
    auto weak = probe.WeakFromThis<Probe>();
    engine.Destroy(probe);
    engine.Tick(0.1f);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(engine.Find("keeper"), &object);
}

TEST(SceneObjectTest, FindSkipsInactiveObjectsAndFindsByTag) {
    engine::Engine engine;
    auto& hidden = engine.CreateObject("a");
    // The hidden object comes first under the same name, so a lookup that ignored activity could
    // return it.
    hidden.SetActive(false);
    auto& shown = engine.CreateObject("a");
    shown.SetTag("Tooth");
    EXPECT_EQ(engine.Find("a"), &shown);
    EXPECT_EQ(engine.FindWithTag("Tooth"), &shown);
    EXPECT_EQ(engine.FindWithTag("Nothing"), nullptr);
}

TEST(SceneObjectTest, ComponentLookupsWalkChildrenAndParents) {
    Calls calls; // outlives the engine, whose teardown still reports
    engine::Engine engine;
    auto& root = engine.CreateObject("root");
    auto& mid = root.CreateChild("mid");
    auto& leaf = mid.CreateChild("leaf");
    auto& probe = leaf.AddComponent<Probe>(calls);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &probe);
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &probe);
    mid.SetActive(true);
    auto& rootProbe = root.AddComponent<Probe>(calls);
    // The search starts at the object itself: leaf finds its own probe, while mid has none and
    // goes up to root.
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &probe);
    EXPECT_EQ(mid.GetComponentInParent<Probe>(), &rootProbe);
}

TEST(SceneObjectTest, EveryComponentBelowAnObjectIsFoundDepthFirst) {
    Calls calls;
    engine::Engine engine;
    auto& root = engine.CreateObject("root");
    auto& first = root.CreateChild("first");
    auto& hidden = root.CreateChild("hidden");
    auto& deep = first.CreateChild("deep");
    // Added in another order than the tree's, so the results prove a walk with each object before
    // its children: a, c, b, and then d when inactive objects count.
    auto& a = root.AddComponent<Probe>(calls);
    auto& b = deep.AddComponent<Probe>(calls);
    auto& c = first.AddComponent<Probe>(calls);
    auto& d = hidden.AddComponent<Probe>(calls);
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(), (std::vector<Probe*>{&a, &c, &b}));
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{&a, &c, &b, &d}));
    EXPECT_EQ(deep.GetComponentsInChildren<Probe>(), (std::vector<Probe*>{&b}));
}

TEST(SceneObjectTest, ReparentingRefusesCycles) {
    engine::Engine engine;
    auto& root = engine.CreateObject("root");
    auto& child = root.CreateChild("child");
    // The child already sits below root, so this would close a loop.
    EXPECT_THROW(root.SetParent(child), std::invalid_argument);
    auto& other = engine.CreateObject("other");
    child.SetParent(other);
    EXPECT_EQ(child.Parent(), &other);
    EXPECT_TRUE(root.Children().empty());
}

} // namespace
