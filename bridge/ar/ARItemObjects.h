#pragma once

#include <utility>
#include <vector>

#include "bridge/ar/ARObject.h"
#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// The face objects of one AR item: collected once, then shown and hidden together or one by one.
class ARItemObjects : public engine::Component {
public:
    // Collects the face objects of the item's object and its active descendants, then hides
    // them. Objects inactive at that moment are left out, so a second call finds none.
    bool Initialize();

    bool Visibility() const { return visibility_; }
    void SetVisibility(bool value);
    // Shows one collected object; an index outside the collection does nothing.
    void DisplayElement(int index);
    int NbElements() const { return static_cast<int>(arObjects_.size()); }

    const std::vector<ARObjectRow>& ObjectRows() const { return objectRows_; }

protected:
    explicit ARItemObjects(std::vector<ARObjectRow> rows) : objectRows_(std::move(rows)) {}

    // Builds the template's face objects under the item's own object. A row of an unknown kind
    // is reported and left out.
    void BuildFaceObjects(engine::SceneObject& itemObject) const;

private:
    void Collect(const engine::SceneObject& object);

    std::vector<ARObjectRow> objectRows_;
    std::vector<engine::ComponentHandle<ARObject>> arObjects_;
    bool visibility_ = true;
};

} // namespace Havlora
