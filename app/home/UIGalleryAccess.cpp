/*
 * Raises one of two events on each enable, from the pictures in the device gallery and the masks
 * in the bank.
 */
#include "app/home/UIGalleryAccess.h"

#include <string>

#include "bridge/gallery/AndroidGalleryWrapper.h"
#include "bridge/gallery/HavloraFileUtils.h"
#include "core/logging/MobileDebugView.h"
#include "game/progress/ResourcesBank.h"
#include "platform/java/JavaValue.h"

namespace TovixApp {

void UIGalleryAccess::OnEnable() {
    Havlora::ResourcesBank* bank = Havlora::ResourcesBank::Instance();
    // A picture in the gallery spares the mask lookup; a missing bank counts as no mask.
    const bool access = HasAppPictures() || (bank != nullptr && !bank->GetAllMyMasks().empty());
    (access ? OnGalleryAccess : OnGalleryNoAccess).Raise();
}

bool UIGalleryAccess::HasAppPictures() {
    // A Java failure becomes a warning and false, so the masks still decide; other exception types
    // pass through.
    try {
        return !Havlora::HavloraFileUtils::MediaWrapper(GetEngine())
                    ->GetAllGalleryImagePaths(Havlora::AndroidGalleryWrapper::photoPrefix)
                    .empty();
    } catch (const platform::JavaException& error) {
        Havlora::MobileDebugView::LogWarning(std::string("UIGalleryAccess: the gallery did not answer: ") +
                                             error.what());
        return false;
    }
}

} // namespace TovixApp
