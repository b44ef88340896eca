/*
 * Stores the face regions in one array indexed by an enumeration, with the pose in two vectors
 * beside it. The named getters and setters all go through At, so they and a loop over Regions see
 * the same storage. That lets a message be copied in by position and read back by name.
 */
#pragma once

#include <array>
#include <cstddef>

#include "bridge/tracking/DetectedRegion.h"
#include "engine/math/Vector.h"

namespace Havlora {

// The face seen by the camera: eleven regions and the head pose. The tracker refills one
// instance in place for every face message, so keepers copy what they need.
class FaceData {
public:
    // The regions in the order a face message lists them, four values each.
    enum class Region : std::size_t {
        // The enumerators number from 0 and serve as array indexes, so their order is the message
        // layout: Nose is 1 and takes values 4 to 7, Head is 10 and takes values 40 to 43. Moving
        // one would assign boxes to the wrong region.
        Chin,
        Nose,
        Mouth,
        Forehead,
        LeftEye,
        RightEye,
        LeftSide,
        RightSide,
        LeftEyebrow,
        RightEyebrow,
        Head,
    };
    // Must equal the number of enumerators above; it sizes the array, the expected message length
    // and the divisor of the face precision.
    static constexpr std::size_t RegionCount = 11;

    // The index is not range-checked, so pass just the named enumerators.
    DetectedRegion& At(Region region) { return regions_[static_cast<std::size_t>(region)]; }
    const DetectedRegion& At(Region region) const { return regions_[static_cast<std::size_t>(region)]; }
    std::array<DetectedRegion, RegionCount>& Regions() { return regions_; }
    const std::array<DetectedRegion, RegionCount>& Regions() const { return regions_; }

    const DetectedRegion& Chin() const { return At(Region::Chin); }
    void SetChin(const DetectedRegion& value) { At(Region::Chin) = value; }
    const DetectedRegion& Nose() const { return At(Region::Nose); }
    void SetNose(const DetectedRegion& value) { At(Region::Nose) = value; }
    const DetectedRegion& Mouth() const { return At(Region::Mouth); }
    void SetMouth(const DetectedRegion& value) { At(Region::Mouth) = value; }
    const DetectedRegion& Forehead() const { return At(Region::Forehead); }
    void SetForehead(const DetectedRegion& value) { At(Region::Forehead) = value; }
    const DetectedRegion& LeftEye() const { return At(Region::LeftEye); }
    void SetLeftEye(const DetectedRegion& value) { At(Region::LeftEye) = value; }
    const DetectedRegion& RightEye() const { return At(Region::RightEye); }
    void SetRightEye(const DetectedRegion& value) { At(Region::RightEye) = value; }
    const DetectedRegion& LeftSide() const { return At(Region::LeftSide); }
    void SetLeftSide(const DetectedRegion& value) { At(Region::LeftSide) = value; }
    const DetectedRegion& RightSide() const { return At(Region::RightSide); }
    void SetRightSide(const DetectedRegion& value) { At(Region::RightSide) = value; }
    const DetectedRegion& LeftEyebrow() const { return At(Region::LeftEyebrow); }
    void SetLeftEyebrow(const DetectedRegion& value) { At(Region::LeftEyebrow) = value; }
    const DetectedRegion& RightEyebrow() const { return At(Region::RightEyebrow); }
    void SetRightEyebrow(const DetectedRegion& value) { At(Region::RightEyebrow) = value; }
    const DetectedRegion& Head() const { return At(Region::Head); }
    void SetHead(const DetectedRegion& value) { At(Region::Head) = value; }

    const engine::Vector3& Translation() const { return translation_; }
    void SetTranslation(const engine::Vector3& value) { translation_ = value; }
    const engine::Vector3& Rotation() const { return rotation_; }
    void SetRotation(const engine::Vector3& value) { rotation_ = value; }

    // Regions whose box has no width were not detected.
    std::size_t EmptyRegionCount() const;

    // Compares floats exactly, centres and pose included.
    friend bool operator==(const FaceData&, const FaceData&) = default;

private:
    // Zeroed at construction, so a new face counts all 11 regions as empty.
    std::array<DetectedRegion, RegionCount> regions_{};
    engine::Vector3 translation_{};
    engine::Vector3 rotation_{};
};

} // namespace Havlora
