/*
 * Checks a component that deactivates a list of scene objects when the injected toggle reports a
 * China build. The helper builds the component on an inactive holder, injects the toggle and only
 * then activates the holder, so the binding is in place before the component starts.
 */
#include "core/composition/ChineseObjectListToggle.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/composition/ChinaToggle.h"
#include "core/composition/FeatureToggleInstaller.h"
#include "engine/Engine.h"

namespace {

using TovixCore::ChineseObjectListToggle;

struct ChinaBuild : TovixCore::IChinaToggle {
    bool IsChinaBuild() const override { return true; }
};

class ChineseObjectListToggleTest : public ::testing::Test {
protected:
    // A toggle over three objects, the middle one destroyed before the toggle starts.
    ChineseObjectListToggle& Toggle(std::shared_ptr<const TovixCore::IChinaToggle> china) {
        auto& holder = engine.CreateObject("Holder");
        // Keeps the component from starting during the first tick, when its toggle has not been
        // injected yet.
        holder.SetActive(false);
        auto& toggle = holder.AddComponent<ChineseObjectListToggle>();
        for (auto* object : {&first, &gone, &last}) {
            toggle.ObjectsToDisable.push_back(object->Handle());
        }
        // The list keeps its handle to this object, so the component meets a dead handle once it
        // starts.
        engine.Destroy(gone);
        engine.Tick(0.1f);
        engine::Container container;
        // The cast removes const only to fit the binding; IsChinaBuild is const, so calling it
        // changes nothing.
        container.Bind<TovixCore::IChinaToggle>(std::const_pointer_cast<TovixCore::IChinaToggle>(china));
        container.InjectGameObject(holder);
        holder.SetActive(true);
        engine.Tick(0.1f);
        return toggle;
    }

    engine::Engine engine;
    // These references are initialised from engine, so engine must stay declared above them.
    engine::SceneObject& first = engine.CreateObject("SMSLogin");
    engine::SceneObject& gone = engine.CreateObject("Gone");
    engine::SceneObject& last = engine.CreateObject("WeChat");
};

TEST_F(ChineseObjectListToggleTest, ThisBuildIsNeverAChinaBuildSoNothingIsHidden) {
    EXPECT_FALSE(TovixCore::ChinaToggle().IsChinaBuild());
    EXPECT_FALSE(TovixCore::ChinaToggle::ChinaBuild());

    engine::Container container;
    TovixCore::FeatureToggleInstaller().InstallBindings(container);
    const auto toggle = container.Resolve<TovixCore::IChinaToggle>();
    // Resolving twice gives the same object, so the users of one container share a single toggle.
    EXPECT_EQ(container.Resolve<TovixCore::IChinaToggle>(), toggle);
    EXPECT_NE(std::dynamic_pointer_cast<TovixCore::ChinaToggle>(toggle), nullptr);

    Toggle(toggle);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_TRUE(last.ActiveSelf());
}

TEST_F(ChineseObjectListToggleTest, AChinaBuildDeactivatesTheListedObjectsSkippingDestroyedOnes) {
    Toggle(std::make_shared<ChinaBuild>());
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_FALSE(last.ActiveSelf());
}

TEST_F(ChineseObjectListToggleTest, NoToggleIsMisuse) {
    auto& toggle = first.AddComponent<ChineseObjectListToggle>();
    // A null toggle is refused at injection, not later when the component starts.
    EXPECT_THROW(toggle.InjectBindings(nullptr), std::invalid_argument);
}

} // namespace
