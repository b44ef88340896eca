#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace TovixApp {

// Shows under its object the first seasonal home background whose window holds today, or the
// default background when none does.
class UIHomeBackgrounds : public engine::Component {
public:
    static constexpr const char* TemplateFolder = "Prefabs/HomeBackgrounds/";
    static constexpr const char* DefaultTemplate = "Prefabs/HomeBackgrounds/Background_default";

    // Template names, in priority order.
    std::vector<std::string> backgrounds;
    // The template at a resource path; an empty one when there is none. Each template's root
    // carries its UIHomeBackgroundDate.
    std::function<engine::Prefab(const std::string& resourcePath)> templates;

    // The background shown; none before start or when even the default is missing.
    engine::SceneObject* Shown() const;

protected:
    void Start() override;

private:
    engine::Prefab Template(const std::string& resourcePath) const;
    // Builds the template out of sight; the copy, or none when there is no template.
    engine::SceneObject* BuildHidden(const engine::Prefab& build, engine::SceneObject& staging);
    void Show(engine::SceneObject& copy);

    engine::ObjectHandle shown_;
};

} // namespace TovixApp
