#pragma once

#include <cstdint>
#include <string>

#include "engine/Forward.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace TovixApp {

class IAvatarView;

// Lets the parent move the child's avatar picture inside its circular frame and stores where it
// stands, per profile and per picture, in picture pixels.
class UIEditAvatar : public engine::Component {
public:
    // Shows the avatar; its object carries the profile's IAvatarView.
    engine::ComponentHandle<engine::RawImage> avatar;
    // Shown when the edit ends.
    engine::ObjectHandle toolScreen;
    // Its content holds the picture.
    engine::ComponentHandle<engine::ScrollRect> scoll;

    // Stores the framing, leaves for the tool screen and has every avatar view drawn again.
    void ValidEdition();

    // The name keying a picture's framing: the last segment of its address's path, without
    // query or fragment.
    static std::string PictureName(const std::string& address);
    static std::string PositionXKey(std::int64_t profileID, const std::string& pictureAddress);
    static std::string PositionYKey(std::int64_t profileID, const std::string& pictureAddress);
    // The stored offset in picture pixels; 0 when none is stored.
    static engine::Vector2 StoredOffset(const engine::SettingsStore& settings, std::int64_t profileID,
                                        const std::string& pictureAddress);
    // To the nearest whole number, halves to the even one.
    static int RoundHalfToEven(float value);

protected:
    void OnEnable() override;

private:
    // The avatar's view, the content and the scroll view's horizontal scale; false when one is
    // missing or the scale is 0.
    bool Parts(IAvatarView*& view, engine::RectTransform*& content, float& scale) const;
};

} // namespace TovixApp
