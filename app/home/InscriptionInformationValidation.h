#pragma once

#include "bridge/backend/ConnectionErrorID.h"
#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class InputField;
class Toggle;
} // namespace engine

namespace TovixApp {

class BackendConnectionInitializer;

// The check of an older sign-up form: it only tells which field is wrong (the field plays its
// "Error" state); the account itself is made by the scene's BackendConnectionInitializer. While
// enabled it writes the connector's account and password failures into errorInformation.
class InscriptionInformationValidation : public engine::Component {
public:
    static constexpr const char* notValidAccountText = " is not a valid account";
    static constexpr const char* wrongPasswordText = "Wrong password";

    engine::Event<> OnCheckOk;
    // Raised by CheckAccount for a remote profile; the scene wires it to its panel flow's
    // validation.
    engine::Event<> OnFlowValidation;

    engine::ComponentHandle<engine::InputField> Email;
    engine::ComponentHandle<engine::InputField> Password;             // may be absent
    engine::ComponentHandle<engine::InputField> ConfirmationPassword; // may be absent
    engine::ComponentHandle<engine::Text> errorInformation;           // may be absent
    engine::ComponentHandle<engine::Button> nextStepButton;
    engine::ComponentHandle<engine::Toggle> ToggleTerms;  // may be absent
    engine::ComponentHandle<engine::Toggle> TogglePolicy; // may be absent
    engine::ObjectHandle textErrorPassword;               // may be absent
    engine::ObjectHandle textErrorEmail;                  // may be absent
    bool bypassLocal = false;
    engine::ComponentHandle<BackendConnectionInitializer> BackendInitializer;

    // Stops at the first wrong field: the e-mail (an "@" and at least 6 characters), then the
    // passwords (when both fields exist: equal and not empty), then the terms toggle, then the
    // policy toggle; a form that passes raises OnCheckOk.
    void Check();
    // With the local profile current or with bypassLocal: hands this object's
    // BackendEvents to the account component and turns the local account into a remote one;
    // otherwise raises OnFlowValidation.
    void CheckAccount();
    void HideErrorMsg();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnConnectionFailure(Havlora::ConnectionErrorID id);

    engine::Subscription failure_;
};

} // namespace TovixApp
