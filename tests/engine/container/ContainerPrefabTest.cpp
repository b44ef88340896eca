/*
 * Builds objects from a template function through the container, and checks that injection comes
 * before the lifecycle calls, that the result hangs under the given parent, and how failures come
 * out. The fixture binds a Clock and makes the root used as parent. BuildScreen is the template,
 * and its Screen components store the clock value they could read in each callback. The last test
 * follows a named object binding past the end of its object.
 */
#include "engine/container/Container.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/container/IInjectable.h"

namespace {

struct Clock {
    int now = 7;
};

// Notes what it had when it woke, to show injection comes first.
class Screen : public engine::Component, public engine::IInjectable {
public:
    void InjectBindings(std::shared_ptr<const Clock> clock) { clock_ = std::move(clock); }
    void Inject(const engine::Container& container) override {
        container.Invoke(*this, &Screen::InjectBindings);
    }

    // Stays -1 if the callback never ran; 0 means it ran before injection, 7 that the clock was
    // already there.
    int seenInAwake = -1;
    int seenInEnable = -1;

protected:
    void Awake() override { seenInAwake = clock_ ? clock_->now : 0; }
    void OnEnable() override { seenInEnable = clock_ ? clock_->now : 0; }

private:
    std::shared_ptr<const Clock> clock_;
};

// Puts a Screen on two levels, so the test can tell that injection reaches children too.
engine::SceneObject& BuildScreen(engine::SceneObject& parent) {
    auto& screen = parent.CreateChild("Screen");
    screen.AddComponent<Screen>();
    screen.CreateChild("Panel").AddComponent<Screen>();
    return screen;
}

struct ContainerPrefabTest : ::testing::Test {
    engine::Engine engine;
    engine::Container container;
    engine::SceneObject& root = engine.CreateObject("Root");

    ContainerPrefabTest() {
        container.Bind(std::make_shared<Clock>());
        root.position = {10, 20, 0};
    }
};

TEST_F(ContainerPrefabTest, InstantiatedTemplateIsInjectedBeforeItWakesAndLandsUnderTheParent) {
    // With one child already present, a size of 2 and the back() check show that the new object is
    // appended.
    root.CreateChild("Sibling");
    engine::SceneObject* made = container.InstantiatePrefab(BuildScreen, root);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), &root);
    ASSERT_EQ(root.Children().size(), 2u);
    EXPECT_EQ(root.Children().back().get(), made);
    EXPECT_EQ(made->position.x, 10);
    for (engine::SceneObject* object : {made, made->FindChild("Panel")}) {
        auto* screen = object->GetComponent<Screen>();
        EXPECT_EQ(screen->seenInAwake, 7);
        EXPECT_EQ(screen->seenInEnable, 7);
    }
}

TEST_F(ContainerPrefabTest, EmptyTemplateMakesNothingAndAMissingServiceOrStrayTemplateThrows) {
    EXPECT_EQ(container.InstantiatePrefab({}, root), nullptr);
    EXPECT_TRUE(root.Children().empty());

    // Ignores the parent it is handed and returns a child of root. That is refused even though
    // root is the parent asked for, so a template must build under its argument.
    engine::Prefab elsewhere = [this](engine::SceneObject&) -> engine::SceneObject& {
        return root.CreateChild("x");
    };
    EXPECT_THROW(container.InstantiatePrefab(elsewhere, root), std::logic_error);

    container.Unbind<Clock>();
    EXPECT_THROW(container.InstantiatePrefab(BuildScreen, root), std::out_of_range);
}

TEST_F(ContainerPrefabTest, BoundObjectResolvesAsNullOnceDestroyed) {
    // The binding is made from a handle and does not keep root alive. An unknown name throws,
    // while a known name whose object is gone gives null.
    container.BindObject("NavigationRoot", root.Handle());
    EXPECT_EQ(container.ResolveObject("NavigationRoot"), &root);
    EXPECT_THROW(container.ResolveObject("Elsewhere"), std::out_of_range);
    engine.Destroy(root);
    engine.Tick(0.1f);
    EXPECT_EQ(container.ResolveObject("NavigationRoot"), nullptr);
}

} // namespace
