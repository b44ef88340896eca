#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../startup/AppFixture.h"
#include "app/home/UISelectColor.h"
#include "app/startup/BackendConnectionInitializer.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace forms_test {

// The project over the simulated phone with the account component on its object, "logout" at 1
// so that it does not connect by itself; form controls carry an animator resting in "Idle".
class FormsFixture : public startup_test::AppFixture {
public:
    FormsFixture() {
        AddReceiver();
        engine.Settings().SetInt(TovixApp::BackendConnectionInitializer::logoutKey, 1);
        initializer = &engine.CreateObject(TovixApp::BackendConnectionInitializer::ObjectName)
                           .AddComponent<TovixApp::BackendConnectionInitializer>();
        initializer->Inject(engine.Services());
    }

    static std::shared_ptr<const engine::AnimatorController> FieldAnimation() {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->states.push_back({"Idle", engine::AnimationClip{"Idle", 1.0f, true, {}}});
        controller->states.push_back({"Error", engine::AnimationClip{"Error", 0.5f, false, {}}});
        return controller;
    }

    engine::SceneObject& Control(const std::string& name) {
        auto& object = engine.CreateObject(name);
        object.AddComponent<engine::Animator>().SetController(FieldAnimation());
        return object;
    }
    engine::ComponentHandle<engine::InputField> Field(const std::string& name) {
        return Control(name).AddComponent<engine::InputField>().WeakFromThis<engine::InputField>();
    }
    engine::ComponentHandle<engine::Toggle> Box(const std::string& name, bool on) {
        auto& toggle = Control(name).AddComponent<engine::Toggle>();
        toggle.isOn = on;
        return toggle.WeakFromThis<engine::Toggle>();
    }
    // The colour picker on a control of that name, one button (with its arrow) per colour.
    TovixApp::UISelectColor& Picker(const std::string& name, const std::vector<std::string>& colours) {
        auto& object = Control(name);
        auto& picker = object.AddComponent<TovixApp::UISelectColor>();
        for (const auto& colour : colours) {
            auto& button = object.CreateChild(colour);
            button.CreateChild(TovixApp::UISelectColor::ArrowName);
            picker.colorButton.push_back(
                button.AddComponent<engine::Button>().WeakFromThis<engine::Button>());
        }
        return picker;
    }
    // Picks that colour's button, or none for the empty text.
    static void Choose(TovixApp::UISelectColor& picker, const std::string& colour) {
        picker.initAllBt();
        if (auto* button = colour.empty() ? nullptr : picker.Object().FindChild(colour)) {
            picker.selectColor(*button->GetComponent<engine::Button>());
        }
    }
    engine::ComponentHandle<engine::Text> Label(const std::string& name) {
        return engine.CreateObject(name).AddComponent<engine::Text>().WeakFromThis<engine::Text>();
    }

    // The names of the objects, in creation order among those given, whose animator plays "Error".
    template <class... Objects>
    static std::string InError(const Objects&... objects) {
        std::string names;
        const auto add = [&names](const engine::SceneObject& object) {
            const auto* animator = object.GetComponent<engine::Animator>();
            if (animator != nullptr && animator->CurrentStateInfo().name == "Error") {
                names += (names.empty() ? "" : " ") + object.Name();
            }
        };
        (add(objects), ...);
        return names;
    }

    TovixApp::BackendConnectionInitializer* initializer = nullptr;
};

} // namespace forms_test
