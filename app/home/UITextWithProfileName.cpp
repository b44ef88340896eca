/*
 * Looks for the placeholder at each update and writes the name over it in the label's own text. A
 * name already put in therefore does not follow a later change of profile; that takes a text set
 * anew with the placeholder.
 */
#include "app/home/UITextWithProfileName.h"

#include <string>
#include <string_view>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace TovixApp {

void UITextWithProfileName::Update() {
    auto* label = Object().GetComponent<engine::Text>();
    if (label == nullptr || label->text.find(Placeholder) == std::string::npos) {
        return;
    }
    const auto* connector = HavloraBackendConnector::Instance();
    const auto profile = connector != nullptr ? connector->CurrentProfile() : nullptr;
    const std::string name = profile != nullptr ? profile->Name() : NameWithoutProfile;
    const std::string_view placeholder = Placeholder;
    std::string& text = label->text;
    // Past each name put in, so a name holding the placeholder is not filled again.
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + name.size())) {
        // In "Hi [NAME]!" the match is at 3; six characters become the eight of "Snowball", and
        // the search resumes at 11.
        text.replace(at, placeholder.size(), name);
    }
}

} // namespace TovixApp
