/*
 * Builds the small pieces that the monster, tooth and toothbrush templates are put together from:
 * child objects with a sprite or particles, audio clips, animation clips and animator conditions.
 * The two child builders return a reference to the component they added, so a caller can go on
 * adjusting it or reach its object. Nothing is kept between calls.
 */
#include "game/content/ContentParts.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/LayerTable.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Havlora {

engine::SpriteRenderer& ContentParts::SpriteChild(engine::SceneObject& parent, const std::string& name,
                                                  const std::string& spriteName, engine::Color color) {
    auto& child = parent.CreateChild(name);
    // Copies the layer the parent has at this moment, so a template must call SetLayer on its root
    // before it adds children.
    child.SetLayer(parent.Layer());
    auto& renderer = child.AddComponent<engine::SpriteRenderer>();
    // Every call makes its own Sprite, even for a name used before.
    renderer.sprite = std::make_shared<engine::Sprite>(spriteName);
    renderer.color = color;
    return renderer;
}

engine::ParticleSystem& ContentParts::ParticleChild(engine::SceneObject& parent, const std::string& name,
                                                    const Particles& settings) {
    auto& child = parent.CreateChild(name);
    child.SetLayer(parent.Layer());
    auto& particles = child.AddComponent<engine::ParticleSystem>();
    particles.startLifetime = settings.lifetime;
    particles.startSpeed = settings.speed;
    particles.startSize = settings.size;
    particles.rateOverTime = settings.rate;
    particles.maxParticles = settings.max;
    particles.startColor = settings.color;
    return particles;
}

void ContentParts::SetLayer(engine::SceneObject& object, std::string_view layer) {
    const int index = engine::LayerTable::Of(object.GetEngine()).NameToLayer(layer);
    // A negative index means the name is unknown; the object then keeps the layer it already has.
    if (index >= 0) {
        object.SetLayer(index);
    }
}

std::shared_ptr<const engine::AudioClip> ContentParts::Clip(std::string name, float length) {
    return std::make_shared<const engine::AudioClip>(std::move(name), length);
}

std::vector<std::shared_ptr<const engine::AudioClip>> ContentParts::Clips(const std::string& stem, int count,
                                                                          float length) {
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    // For stem "x", count 3 and length 0.4 this gives x_0 of 0.4 s, x_1 of 0.5 s and x_2 of 0.6 s.
    // A count of zero or less gives an empty list.
    for (int i = 0; i < count; ++i) {
        // Lengths differ a little, as recorded sounds do.
        clips.push_back(Clip(stem + "_" + std::to_string(i), length + 0.1f * static_cast<float>(i)));
    }
    return clips;
}

engine::AnimationClip ContentParts::AnimClip(std::string name, float length, bool loop,
                                             std::vector<engine::AnimationEvent> events) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = loop;
    clip.events = std::move(events);
    return clip;
}

// Used for triggers such as "Collect" and "End" as well as for bools.
engine::AnimatorCondition ContentParts::If(std::string parameter) {
    return {engine::AnimatorConditionMode::If, std::move(parameter), 0};
}

engine::AnimatorCondition ContentParts::IfNot(std::string parameter) {
    return {engine::AnimatorConditionMode::IfNot, std::move(parameter), 0};
}

} // namespace Havlora
