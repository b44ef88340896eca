#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"

namespace navigation_test {

using Lines = std::vector<std::string>;

// Notes "object:state@frame" each time its animator enters its state.
class EntryTracer : public engine::StateMachineBehaviour {
public:
    explicit EntryTracer(Lines& lines) : lines_(lines) {}
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override {
        lines_.push_back(animator.Name() + ":" + state.name + "@" +
                         std::to_string(animator.GetEngine().GetTime().frameCount));
    }

private:
    Lines& lines_;
};

struct ClipLengths {
    float none = 0.2f;
    float in = 0.3f;
    float out = 0.4f;
};

// A screen's animation state machine as the templates carry it: triggers "None", "In" and
// "Out", each from any state to the state of the same name playing its "ScreenSlide..." clip.
inline std::shared_ptr<engine::AnimatorController> ScreenController(Lines& lines, ClipLengths lengths = {}) {
    using engine::AnimationClip;
    auto controller = std::make_shared<engine::AnimatorController>();
    auto tracer = [&lines] { return std::make_unique<EntryTracer>(lines); };
    controller->states.push_back({"Idle", AnimationClip{"Idle", 1.0f, true, {}}});
    const std::pair<const char*, float> slides[] = {
        {"None", lengths.none}, {"In", lengths.in}, {"Out", lengths.out}};
    for (const auto& [name, length] : slides) {
        controller->parameters.push_back({name, engine::AnimatorParameterType::Trigger});
        controller->states.push_back(
            {name, AnimationClip{std::string("ScreenSlide") + name, length, false, {}}, 1, {tracer}});
        controller->transitions.push_back(
            {"", name, {{engine::AnimatorConditionMode::If, name}}, std::nullopt});
    }
    return controller;
}

inline std::vector<std::string> ChildNames(const engine::SceneObject& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.Children()) {
        names.push_back(child->Name());
    }
    return names;
}

} // namespace navigation_test
