#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Shader.h"

namespace engine {

// A shader with named parameters. A parameter never set reads as 0, or the identity matrix.
class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader = nullptr) : shader_(std::move(shader)) {}

    const std::shared_ptr<const Shader>& GetShader() const { return shader_; }

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    bool HasFloat(const std::string& name) const { return floats_.contains(name); }

    void SetMatrix(const std::string& name, const Matrix4x4& value) { matrices_[name] = value; }
    Matrix4x4 GetMatrix(const std::string& name) const;
    bool HasMatrix(const std::string& name) const { return matrices_.contains(name); }

private:
    std::shared_ptr<const Shader> shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Matrix4x4> matrices_;
};

} // namespace engine
