/*
 * Checks the value types that hold a detected face. Setting a region's rectangle also moves its
 * centre, while setting the centre leaves the rectangle alone; a face is a fixed row of eleven
 * such regions, reachable by index or by name.
 */
#include "bridge/tracking/FaceData.h"

#include <gtest/gtest.h>

#include "bridge/tracking/DetectedRegion.h"

namespace {

using Havlora::DetectedRegion;
using Havlora::FaceData;

TEST(DetectedRegionTest, SettingTheBoxMovesTheCentreButNotTheOtherWayRound) {
    DetectedRegion region;
    EXPECT_EQ(region.Roi(), engine::Rect{});
    EXPECT_EQ(region.Center(), engine::Vector2{});

    // The centre is position plus half the size: 0.2 + 0.2 / 2 = 0.3 and 0.4 + 0.1 / 2 = 0.45.
    region.SetRoi({0.2f, 0.4f, 0.2f, 0.1f});
    EXPECT_FLOAT_EQ(region.Center().x, 0.3f);
    EXPECT_FLOAT_EQ(region.Center().y, 0.45f);

    region.SetCenter({0.9f, 0.1f});
    EXPECT_EQ(region.Center(), (engine::Vector2{0.9f, 0.1f}));
    EXPECT_EQ(region.Roi(), (engine::Rect{0.2f, 0.4f, 0.2f, 0.1f}));
}

TEST(FaceDataTest, NamedRegionsFollowTheMessageOrder) {
    FaceData face;
    EXPECT_EQ(face.EmptyRegionCount(), 11u);
    for (std::size_t i = 0; i < FaceData::RegionCount; ++i) {
        // Each region gets its own index as x, so a named getter reveals which slot it reads.
        face.Regions()[i].SetRoi({static_cast<float>(i), 0, 1, 1});
    }
    EXPECT_EQ(face.Chin().Roi().x, 0.0f);
    EXPECT_EQ(face.Mouth().Roi().x, 2.0f);
    EXPECT_EQ(face.LeftSide().Roi().x, 6.0f);
    EXPECT_EQ(face.LeftEyebrow().Roi().x, 8.0f);
    EXPECT_EQ(face.Head().Roi().x, 10.0f);
    EXPECT_EQ(face.EmptyRegionCount(), 0u);

    DetectedRegion empty;
    face.SetNose(empty);
    face.SetRightEye(empty);
    EXPECT_EQ(face.EmptyRegionCount(), 2u);
    EXPECT_EQ(face.At(FaceData::Region::RightEye), empty);
}

} // namespace
