#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// A spinner: a filled image that fills up, then empties while filling the other way round, and
// turns all the while.
class LoadingCircle : public engine::Component {
public:
    // The image's fill, when there is an image; the spinner's own fill and sign stay.
    void SetFilledAmount(float value, bool isClockwise);

    float FillAmount() const { return fillAmount; }
    float Sign() const { return sign; }

    // None: the image on the circle's own object, found when it starts.
    engine::ComponentHandle<engine::Image> _image;
    float fillSpeed = 1.0f;      // fill per second
    float rotationSpeed = 10.0f; // degrees per second

protected:
    // Without an image the spinner turns itself off.
    void Start() override;
    void Update() override;

private:
    float sign = 1.0f;
    float fillAmount = 0.0f;
};

} // namespace TovixApp
