#pragma once

#include <memory>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Shows the French or the English picture on the UI image and the sprite renderer of its object
// each time it is enabled; other languages keep the picture. It does not follow later changes.
class UISpriteLocalisation : public engine::Component {
public:
    using Picture = std::shared_ptr<const engine::Sprite>;

    UISpriteLocalisation(Picture fr, Picture eng);

    const Picture& FR() const { return fr_; }
    const Picture& ENG() const { return eng_; }

protected:
    void OnEnable() override;

private:
    // The picture of the current language; none to keep the one shown.
    const Picture* PictureForLanguage() const;

    Picture fr_;
    Picture eng_;
};

} // namespace Havlora
