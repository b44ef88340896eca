/*
 * Checks what installing the debug bindings leaves behind: a logger bound as ILogger and a console
 * that exists straight away. The first two tests run InstallBindings, compare what the container
 * resolves with MobileDebugView::Instance(), then send a message through the console's static
 * calls and read it back from the logger, so both must be joined. The last test expects the
 * install to throw.
 */
#include "app/startup/DebugInstaller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/logging/Logger.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"

namespace {

using Havlora::MobileDebugView;
using TovixApp::DebugInstaller;

int Consoles(engine::Engine& engine) {
    int count = 0;
    // Only the persistent scene is searched, and each root adds at most one, so two consoles under
    // one root would count once.
    for (const auto& root : engine.Scenes().Persistent().Roots()) {
        count += root->GetComponentInChildren<MobileDebugView>(true) != nullptr ? 1 : 0;
    }
    return count;
}

TEST(DebugInstallerTest, BindsALoggerOf200EntriesAndMakesTheConsoleAtOnceOverIt) {
    engine::Engine engine;
    engine::Container container;
    DebugInstaller().InstallBindings(engine, container);

    const auto logger = std::dynamic_pointer_cast<Havlora::Logger>(container.Resolve<Havlora::ILogger>());
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->MaxSize(), 200);
    EXPECT_EQ(container.Resolve<Havlora::ILogger>(), logger) << "single";
    ASSERT_NE(MobileDebugView::Instance(), nullptr) << "made when installed, not on first use";
    EXPECT_EQ(container.Resolve<MobileDebugView>().get(), MobileDebugView::Instance());

    MobileDebugView::LogInfo("hello");
    ASSERT_FALSE(logger->Logs().empty());
    EXPECT_EQ(logger->Logs().back().Message, "hello");
}

TEST(DebugInstallerTest, KeepsTheLoggerAlreadyBoundAndMakesOneConsolePerApp) {
    engine::Engine engine;
    engine.Scenes().Register("Next", [](engine::Scene&) {});
    engine::Container container;
    // The pointer comparison further down fails if the installer puts a logger of its own in place
    // of this one.
    auto project = std::make_shared<Havlora::Logger>(1000);
    container.Bind<Havlora::ILogger>(project);
    DebugInstaller().InstallBindings(engine, container);
    EXPECT_EQ(container.Resolve<Havlora::ILogger>(), project);
    auto* console = MobileDebugView::Instance();

    engine.Scenes().Load("Next");
    // A fresh container holds no console binding, so the second install has to bind the existing
    // console instead of making another.
    engine::Container next;
    next.Bind<Havlora::ILogger>(project);
    DebugInstaller().InstallBindings(engine, next);
    engine.Tick(0.1f);
    EXPECT_EQ(MobileDebugView::Instance(), console);
    EXPECT_EQ(next.Resolve<MobileDebugView>().get(), console);
    EXPECT_EQ(Consoles(engine), 1);

    MobileDebugView::LogError("kept");
    EXPECT_EQ(project->Logs().back().Message, "kept");
}

TEST(DebugInstallerTest, AConsoleTemplateWithoutConsoleIsRefused) {
    engine::Engine engine;
    engine::Container container;
    DebugInstaller installer;
    // The factory returns an object with no MobileDebugView on it, which the installer answers
    // with std::invalid_argument.
    installer.debugConsole = [](engine::Engine& e) -> engine::SceneObject& {
        return e.CreateObject("Empty");
    };
    EXPECT_THROW(installer.InstallBindings(engine, container), std::invalid_argument);
}

} // namespace
