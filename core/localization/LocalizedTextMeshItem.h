#pragma once

#include <string>

#include "core/localization/LocalizedItem.h"
#include "engine/Forward.h"

namespace Havlora {

// Fills the text mesh on its object with the translation of its identifier, only while the item
// is enabled and its object active: a disabled item ignores language changes.
class LocalizedTextMeshItem : public LocalizedItem<engine::TextMesh, std::string> {
public:
    explicit LocalizedTextMeshItem(std::string id = {});

    void UpdateItemTraduction() override;
    std::string GetItemTraduction() override;

protected:
    void Start() override;
};

} // namespace Havlora
