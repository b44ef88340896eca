/*
 * Pairs a shader with four tables of values, keyed by name, one table for each parameter type.
 * Setters insert or overwrite, getters look a name up in their own table, and the Has calls tell a
 * value that was set from the default a getter gives for a missing name. The tables are
 * independent: one name can hold a float and a texture at once, and no name is checked against the
 * shader.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture2D;

// A shader with named parameters. A parameter never set reads as 0 (a zero vector), the identity
// matrix, or no texture.
class Material {
public:
    // The texture a renderer draws with its material.
    static constexpr const char* kMainTexture = "_MainTex";

    explicit Material(std::shared_ptr<const Shader> shader = nullptr) : shader_(std::move(shader)) {}

    const std::shared_ptr<const Shader>& GetShader() const { return shader_; }

    // Setting 0 still makes an entry, so HasFloat is then true although GetFloat gives the same 0
    // as for a missing name.
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    bool HasFloat(const std::string& name) const { return floats_.contains(name); }

    void SetMatrix(const std::string& name, const Matrix4x4& value) { matrices_[name] = value; }
    Matrix4x4 GetMatrix(const std::string& name) const;
    bool HasMatrix(const std::string& name) const { return matrices_.contains(name); }

    void SetVector(const std::string& name, const Vector4& value) { vectors_[name] = value; }
    Vector4 GetVector(const std::string& name) const;
    bool HasVector(const std::string& name) const { return vectors_.contains(name); }

    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> value) {
        textures_[name] = std::move(value);
    }
    std::shared_ptr<Texture2D> GetTexture(const std::string& name) const;
    void SetMainTexture(std::shared_ptr<Texture2D> value) { SetTexture(kMainTexture, std::move(value)); }
    std::shared_ptr<Texture2D> MainTexture() const { return GetTexture(kMainTexture); }

private:
    std::shared_ptr<const Shader> shader_;
    // Copying a material copies this table but only the pointers in it, so both copies draw with
    // the same textures.
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
    std::map<std::string, float> floats_;
    std::map<std::string, Matrix4x4> matrices_;
    std::map<std::string, Vector4> vectors_;
};

} // namespace engine
