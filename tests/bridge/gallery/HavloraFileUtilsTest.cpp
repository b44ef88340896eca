/*
 * Pins down how long the shared gallery loader lives. A request through the static MediaWrapper
 * makes the loader's object in the given engine, later requests return that same loader, and a
 * request after the object is destroyed makes another. The tests step the engine with Tick so that
 * scene loads and destruction have happened before they ask again.
 */
#include "bridge/gallery/HavloraFileUtils.h"

#include <gtest/gtest.h>

#include "bridge/gallery/AndroidGalleryWrapper.h"
#include "engine/Engine.h"

namespace {

using Havlora::HavloraFileUtils;

TEST(HavloraFileUtilsTest, OneLoaderPerRunMadeAgainOnceDestroyed) {
    engine::Engine engine;
    auto first = HavloraFileUtils::MediaWrapper(engine);
    EXPECT_EQ(first->Object().Name(), "GenericGalleryWrapper");
    EXPECT_EQ(HavloraFileUtils::MediaWrapper(engine), first);
    // The Android gallery on both branches.
    EXPECT_NE(dynamic_cast<Havlora::AndroidGalleryWrapper*>(first.get()), nullptr);
    // Kept across scene loads.
    engine.Scenes().Register("Other", [](engine::Scene&) {});
    engine.Scenes().Load("Other");
    engine.Tick(0.1f);
    EXPECT_EQ(HavloraFileUtils::MediaWrapper(engine), first);

    engine.Destroy(first->Object());
    engine.Tick(0.1f);
    EXPECT_NE(HavloraFileUtils::MediaWrapper(engine), first);
}

TEST(HavloraFileUtilsTest, PlacedInASceneItMakesTheLoaderAndANewEngineGetsItsOwn) {
    engine::Engine engine;
    engine.CreateObject("Utils").AddComponent<HavloraFileUtils>();
    auto wrapper = HavloraFileUtils::MediaWrapper(engine);
    EXPECT_NE(engine.Find("GenericGalleryWrapper"), nullptr);
    // Both engines are alive here, so a loader kept once for the whole process would show up as
    // equal pointers.
    engine::Engine other;
    auto otherWrapper = HavloraFileUtils::MediaWrapper(other);
    EXPECT_NE(otherWrapper, wrapper);
    EXPECT_EQ(&otherWrapper->GetEngine(), &other);
}

} // namespace
