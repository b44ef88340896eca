/*
 * Looks up shader parameters by name in a separate map for each type, so one name can hold both a
 * float and a texture. A missing name gives a default, not an error.
 */
#include "engine/render/Material.h"

namespace engine {

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

Matrix4x4 Material::GetMatrix(const std::string& name) const {
    auto it = matrices_.find(name);
    // Identity, unlike a zero matrix, leaves points where they are.
    return it == matrices_.end() ? Matrix4x4::Identity() : it->second;
}

Vector4 Material::GetVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4{} : it->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

} // namespace engine
