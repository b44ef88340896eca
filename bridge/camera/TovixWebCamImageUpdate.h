#pragma once

#include "engine/scene/Component.h"

namespace Havlora {

// The calibration of the camera picture: copies this object's placement onto every camera
// image and saves how it differs from the reference image, for the face lock to follow.
class TovixWebCamImageUpdate : public engine::Component {
public:
    static constexpr const char* CameraRendererTag = "CameraRenderer";
    static constexpr const char* ImageReferenceTag = "imageReference";
    static constexpr const char* MaskLayerTag = "MaskLayer";
    // Global settings: the width as a percentage of the reference's, and the offset from it,
    // written as "C" decimal text whatever the phone's language.
    static constexpr const char* PourcentMaskKey = "pourcentMask";
    static constexpr const char* MaskXKey = "maskX";
    static constexpr const char* MaskYKey = "maskY";

    // true: save the calibration and place the camera images as this object; false: put them
    // back on the reference. Nothing happens without a reference image.
    void switchImageRender(bool change);

protected:
    void Start() override { switchImageRender(true); }
};

} // namespace Havlora
