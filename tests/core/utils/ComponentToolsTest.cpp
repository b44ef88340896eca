/*
 * Copies components from one object to another and checks what goes along. The classes below form
 * a chain of field structs, one for each level, and a copy has to carry the fields of all levels
 * even when the caller knows only the base class. A component outside the Copyable scheme must be
 * refused without a trace on the destination.
 */
#include "core/utils/ComponentTools.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Engine.h"

namespace {

using TovixCore::ComponentTools;

struct LampFields {
    float intensity = 1.0f;
    std::string label = "lamp";
};

class Lamp : public TovixCore::Copyable<Lamp, LampFields> {
public:
    int switchedOn = 0; // outside the field struct: not copied
};

struct BlinkingLampFields {
    float period = 0.5f;
};

// The third argument names the base level, so Lamp's fields are copied along with period.
class BlinkingLamp : public TovixCore::Copyable<BlinkingLamp, BlinkingLampFields, Lamp> {};

class Plain : public engine::Component {};

TEST(ComponentToolsTest, CopyHasTheSourcesDynamicClassAndEveryLevelsFields) {
    engine::Engine engine;
    auto& source = engine.CreateObject("source").AddComponent<BlinkingLamp>();
    source.intensity = 3.0f;
    source.label = "porch";
    source.period = 2.0f;
    source.switchedOn = 7;
    auto& destination = engine.CreateObject("destination");

    // The static type is only Lamp, so the class to create has to come from the object itself.
    const Lamp& asLamp = source;
    Lamp& copy = ComponentTools::CopyComponentToObject(asLamp, destination);

    auto* blinking = dynamic_cast<BlinkingLamp*>(&copy);
    ASSERT_NE(blinking, nullptr);
    EXPECT_EQ(destination.GetComponent<BlinkingLamp>(), blinking);
    EXPECT_EQ(&copy.Object(), &destination);
    EXPECT_FLOAT_EQ(blinking->intensity, 3.0f);
    EXPECT_EQ(blinking->label, "porch");
    EXPECT_FLOAT_EQ(blinking->period, 2.0f);
    // The source has 7 here; the copy keeps the initial value of a newly made component.
    EXPECT_EQ(blinking->switchedOn, 0);

    // The copy is its own: changing it leaves the source alone.
    blinking->label = "changed";
    EXPECT_EQ(source.label, "porch");
}

TEST(ComponentToolsTest, CopyOfABaseLevelClassCopiesOnlyItsFields) {
    engine::Engine engine;
    auto& source = engine.CreateObject("source").AddComponent<Lamp>();
    source.intensity = 0.25f;
    auto& destination = engine.CreateObject("destination");
    Lamp& copy = ComponentTools::CopyComponentToObject(source, destination);
    EXPECT_EQ(destination.GetComponent<BlinkingLamp>(), nullptr);
    EXPECT_FLOAT_EQ(copy.intensity, 0.25f);
}

TEST(ComponentToolsTest, ComponentThatIsNotCopyableIsRefused) {
    engine::Engine engine;
    auto& source = engine.CreateObject("source").AddComponent<Plain>();
    auto& destination = engine.CreateObject("destination");
    // Seen as a plain Component, the source gives no hint at compile time, so the refusal comes at
    // run time as an exception.
    const engine::Component& asComponent = source;
    EXPECT_THROW(ComponentTools::CopyComponentToObject(asComponent, destination), std::invalid_argument);
    // The refusal comes before anything is added to the destination.
    EXPECT_TRUE(destination.Components().empty());
}

} // namespace
