/*
 * Checks a registry that gives shared textures numbers to be found by. Register returns a number
 * other than 0, Find turns it back into the texture, and Release ends that for this number alone.
 */
#include "engine/render/ExternalTextures.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/render/Texture2D.h"

namespace {

TEST(ExternalTexturesTest, NumbersFindTheirTextureUntilReleased) {
    engine::Engine engine;
    auto& registry = engine::ExternalTextures::Of(engine);
    // Both calls must reach one registry, or a number registered through one reference could not
    // be found through the other.
    EXPECT_EQ(&registry, &engine::ExternalTextures::Of(engine));

    auto first = std::make_shared<engine::Texture2D>(2, 2);
    auto second = std::make_shared<engine::Texture2D>(4, 4);
    const auto a = registry.Register(first);
    const auto b = registry.Register(second);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(registry.Find(a), first);
    EXPECT_EQ(registry.Find(b), second);
    EXPECT_EQ(registry.Find(0), nullptr);

    registry.Release(a);
    EXPECT_EQ(registry.Find(a), nullptr);
    EXPECT_EQ(registry.Find(b), second);
    // A released number is never handed out again, so a stale id cannot find a new picture.
    EXPECT_NE(registry.Register(first), a);
    EXPECT_THROW(registry.Register(nullptr), std::invalid_argument);
}

} // namespace
