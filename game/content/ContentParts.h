#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Forward.h"
#include "engine/animation/AnimatorController.h"
#include "engine/math/Color.h"

namespace engine {
class AudioClip;
class ParticleSystem;
class SpriteRenderer;
} // namespace engine

namespace Havlora {

// Small builders shared by the template families.
class ContentParts {
public:
    ContentParts() = delete;

    // A child with a sprite renderer showing a sprite of that name.
    static engine::SpriteRenderer& SpriteChild(engine::SceneObject& parent, const std::string& name,
                                               const std::string& spriteName,
                                               engine::Color color = engine::Color::White());
    // A small particle effect: few particles, short lives (the whole game runs in tens of
    // microseconds a frame).
    struct Particles {
        float lifetime = 0.5f;
        float speed = 1;
        float size = 0.2f;
        float rate = 6;
        std::size_t max = 8;
        engine::Color color = engine::Color::White();
    };
    static engine::ParticleSystem& ParticleChild(engine::SceneObject& parent, const std::string& name,
                                                 const Particles& settings);
    // Puts the object on the named layer when the engine knows it.
    static void SetLayer(engine::SceneObject& object, std::string_view layer);

    static std::shared_ptr<const engine::AudioClip> Clip(std::string name, float length);
    static std::vector<std::shared_ptr<const engine::AudioClip>> Clips(const std::string& stem, int count,
                                                                       float length);

    // An animation clip and the events it sends as its time passes them.
    static engine::AnimationClip AnimClip(std::string name, float length, bool loop,
                                          std::vector<engine::AnimationEvent> events);
    static engine::AnimatorCondition If(std::string parameter);
    static engine::AnimatorCondition IfNot(std::string parameter);
};

} // namespace Havlora
