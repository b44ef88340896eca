#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Havlora {

class ARBackground;
class camEffect;

// The photo booth's background behind the camera picture, one instance at a time under this
// object, with the camera-effect image tinted to go with it. The list holds the default
// background (when set), every world's background in map order, then every shop background;
// it is rebuilt on each enabling.
class UIBackgroundByConfig : public engine::Component {
public:
    // Stands for "the background's own effect colour".
    static constexpr engine::Color OwnColor{0, 0, 0, 0};
    static constexpr engine::Color DefaultColor{0, 0, 0, 1};
    // Narrower screens draw the background at reduced scale.
    static constexpr float NarrowAspect = 0.5f;
    static constexpr float NarrowScale = 0.9f;

    // Set in the scene; both optional.
    engine::ComponentHandle<camEffect> effectCam;
    std::shared_ptr<const ARBackground> backgroundDefault;

    // The instance shown, a child of this object; none before the first one.
    engine::ObjectHandle bkg;
    std::vector<std::shared_ptr<const ARBackground>> backgrounds;
    // Parallel to backgrounds.
    std::vector<engine::Color> colors;
    // What enabling shows and what next and previous step from; kept within the list.
    int indexbkg = 0;

    // The first background whose id is n; an unknown id changes nothing. indexbkg stays.
    void changeBackgroundByName(const std::string& n);
    // The first background of the list; indexbkg stays.
    void SetDefaultBackground();
    // One step along the list; nothing past either end.
    void nextBackground();
    void previousBackground();
    // The blurred or the plain background of the world of play, in its own colour. Without a
    // world of play, or when its background cannot be read, the shown one stays (logged).
    void SwitchToBlur();
    void SwitchToUnblur();
    // Shows b in place of the shown one; a colour of OwnColor takes b's effect colour. Without b
    // the shown one stays (logged).
    void creatBKG(const std::shared_ptr<const ARBackground>& b, engine::Color colour);

protected:
    void OnEnable() override;

private:
    void ShowAt(int index);
    void SwitchTo(bool blurred);
};

} // namespace Havlora
