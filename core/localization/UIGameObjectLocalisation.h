#pragma once

#include <map>
#include <string>

#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace TovixHavlora {

// Shows the French or the English object and hides the other, by language: when it wakes, each
// time it is enabled and on every language change (also while disabled). A language with no
// object of its own leaves both as they are. Needs a language manager when it wakes.
class UIGameObjectLocalisation : public engine::Component {
public:
    UIGameObjectLocalisation(engine::ObjectHandle fr, engine::ObjectHandle eng);

    // The language change subscriber.
    void UpdateItemTraduction();

    // Row name of a language to its object.
    const std::map<std::string, engine::ObjectHandle>& ListGameObject() const { return listGameObject_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::ObjectHandle fr_;
    engine::ObjectHandle eng_;
    std::map<std::string, engine::ObjectHandle> listGameObject_;
    engine::Subscription languageChanged_;
};

} // namespace TovixHavlora
