#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Each time it is enabled, tells the scene which kind of account holds the current profile:
//   connected, local and ignoreIfLocalAccount         onOffline
//   connected, an exclusive flag set for another kind  nothing
//   connected otherwise                                onBackend
//   no profile, checkIfNoAccount and an empty list     onNoAccount ("onNoAccount" to the engine's log)
//   no profile otherwise (no list fetched yet too)     onOffline
class UIDisableWithoutBackend : public engine::Component {
public:
    bool exclusifForLocalAccount = false;
    bool exclusifForExternalAccount = false;
    bool checkIfNoAccount = false;
    bool ignoreIfLocalAccount = false;

    engine::Event<> onBackend;
    engine::Event<> onOffline;
    engine::Event<> onNoAccount;

protected:
    void OnEnable() override;
};

} // namespace TovixApp
