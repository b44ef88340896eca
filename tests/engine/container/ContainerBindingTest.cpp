/*
 * Checks how a container makes and hands out objects that are bound by type and an optional id. A
 * factory runs on request and may resolve other bindings through the container passed to it, so
 * the order of binding does not matter. Singles are kept after the first success, transients are
 * made each time, and an alias passes the request on to another binding. Failures must leave
 * nothing behind, so the same container is used again after each error.
 */
#include "engine/container/Container.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};
struct INamed {
    virtual ~INamed() = default;
    virtual std::string Name() const = 0;
};
// With two bases, the INamed part may lie at another address than the object itself, so the alias
// tests cast before they compare pointers.
struct Greeter : IGreeter, INamed {
    explicit Greeter(std::string name) : name_(std::move(name)) {}
    std::string Greet() const override { return "hello " + name_; }
    std::string Name() const override { return name_; }
    std::string name_;
};
struct Uses {
    std::shared_ptr<IGreeter> greeter;
};

// Two services that each need the other.
struct Egg;
// A shared pointer may name a type that is only declared so far, which lets these two refer to
// each other.
struct Hen {
    std::shared_ptr<Egg> egg;
};
struct Egg {
    std::shared_ptr<Hen> hen;
};

TEST(ContainerBindingTest, SingleIsMadeOnFirstRequestOnlyAndFromOtherBindings) {
    engine::Container container;
    int made = 0;
    container.BindSingle<Greeter>([&](const engine::Container& c) {
        ++made;
        return std::make_shared<Greeter>(*c.Resolve<std::string>("name"));
    });
    // Bound after the single: its factory only runs when asked.
    container.Bind(std::make_shared<std::string>("Ada"), "name");
    EXPECT_EQ(made, 0);
    // Asking whether a binding exists does not run its factory; the count is still 1 at the end.
    EXPECT_TRUE(container.Has<Greeter>());

    const auto first = container.Resolve<Greeter>();
    EXPECT_EQ(first->Greet(), "hello Ada");
    EXPECT_EQ(container.Resolve<Greeter>(), first);
    EXPECT_EQ(made, 1);
}

TEST(ContainerBindingTest, TransientIsMadeAnewForEveryRequest) {
    engine::Container container;
    int made = 0;
    container.BindTransient<Greeter>([&](const engine::Container&) {
        ++made;
        return std::make_shared<Greeter>("Ben");
    });
    // Both pointers live until the comparison is done, so the second object cannot reuse the first
    // one's address.
    EXPECT_NE(container.Resolve<Greeter>(), container.Resolve<Greeter>());
    EXPECT_EQ(made, 2);
}

TEST(ContainerBindingTest, AliasesOfASingleGiveItsOneInstance) {
    engine::Container container;
    container.BindSingle<Greeter>([](const engine::Container&) { return std::make_shared<Greeter>("Ada"); });
    container.BindAlias<IGreeter, Greeter>();
    container.BindAlias<INamed, Greeter>();
    container.BindSingle<Uses>(
        [](const engine::Container& c) { return std::make_shared<Uses>(Uses{c.Resolve<IGreeter>()}); });

    const auto greeter = container.Resolve<Greeter>();
    EXPECT_EQ(container.Resolve<IGreeter>().get(), static_cast<IGreeter*>(greeter.get()));
    EXPECT_EQ(container.Resolve<INamed>().get(), static_cast<INamed*>(greeter.get()));
    // The alias gives the same instance inside another factory as it does from outside.
    EXPECT_EQ(container.Resolve<Uses>()->greeter.get(), static_cast<IGreeter*>(greeter.get()));
}

TEST(ContainerBindingTest, AliasFollowsTheBindingItNamesUnderItsIds) {
    engine::Container container;
    container.BindTransient<Greeter>(
        [](const engine::Container&) { return std::make_shared<Greeter>("new"); }, "fresh");
    // The first id is the alias's own, the second that of its target. As the target is a
    // transient, every request through the alias makes a new object.
    container.BindAlias<IGreeter, Greeter>("greeter", "fresh");
    EXPECT_NE(container.Resolve<IGreeter>("greeter"), container.Resolve<IGreeter>("greeter"));
    // An alias bound under an id does not answer for the type without one.
    EXPECT_FALSE(container.Has<IGreeter>());

    // Rebinding the target changes what the alias gives; an instance binding replaces a lazy one.
    const auto fixed = std::make_shared<Greeter>("fixed");
    container.Bind(fixed, "fresh");
    EXPECT_EQ(container.Resolve<IGreeter>("greeter")->Greet(), "hello fixed");
    container.Unbind<Greeter>("fresh");
    // The alias itself is still bound; its target is looked up on each request and is now missing.
    EXPECT_THROW(container.Resolve<IGreeter>("greeter"), std::out_of_range);
}

TEST(ContainerBindingTest, ACycleIsALogicErrorNamingItsTypes) {
    engine::Container container;
    container.BindSingle<Hen>(
        [](const engine::Container& c) { return std::make_shared<Hen>(Hen{c.Resolve<Egg>()}); });
    container.BindSingle<Egg>(
        [](const engine::Container& c) { return std::make_shared<Egg>(Egg{c.Resolve<Hen>()}); });
    try {
        container.Resolve<Hen>();
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        const std::string message = error.what();
        // The text matters here: out_of_range is also a logic_error, so a missing binding would
        // land in the same handler.
        EXPECT_NE(message.find("cycle"), std::string::npos) << message;
        EXPECT_NE(message.find("Hen -> "), std::string::npos) << message;
        EXPECT_NE(message.find("Egg -> "), std::string::npos) << message;
    }
    // Nothing half-made is kept: once the cycle is broken, both resolve.
    container.BindSingle<Egg>([](const engine::Container&) { return std::make_shared<Egg>(); });
    // Hen's factory failed before, and now runs again against the new Egg binding.
    EXPECT_NE(container.Resolve<Hen>()->egg, nullptr);

    // An alias of itself is a cycle too, not a stack overflow.
    container.BindAlias<IGreeter, IGreeter>();
    EXPECT_THROW(container.Resolve<IGreeter>(), std::logic_error);
}

TEST(ContainerBindingTest, AFailedOrEmptyMakingIsNotKept) {
    engine::Container container;
    int calls = 0;
    container.BindSingle<Greeter>([&](const engine::Container& c) {
        ++calls;
        // The first call returns null, the second throws while resolving a text that is not bound,
        // and the third succeeds. The count of 3 at the end proves that neither failure was stored
        // as the single instance.
        return calls == 1 ? nullptr : std::make_shared<Greeter>(*c.Resolve<std::string>());
    });
    EXPECT_EQ(container.TryResolve<Greeter>(), nullptr);
    try {
        container.Resolve<Greeter>(); // the factory now needs a text nobody bound
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        // The error names the type that was missing, the string, which the factory asked for.
        EXPECT_NE(std::string(error.what()).find("string"), std::string::npos) << error.what();
    }
    container.Bind(std::make_shared<std::string>("Ada"));
    EXPECT_EQ(container.Resolve<Greeter>()->Name(), "Ada");
    EXPECT_EQ(calls, 3);

    // For a factory that returns nothing, Resolve throws where TryResolve above gave null, and its
    // message differs from that of a missing binding.
    container.BindSingle<INamed>([](const engine::Container&) { return std::shared_ptr<INamed>(); });
    try {
        container.Resolve<INamed>();
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("made nothing for"), std::string::npos) << error.what();
    }
    // A null factory is refused when it is bound, not on the first request.
    EXPECT_THROW(container.BindSingle<INamed>(nullptr), std::invalid_argument);
}

} // namespace
