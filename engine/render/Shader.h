#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Material;
class Texture2D;

// A pixel program, as the editor would make one: the colour of the target at a point given as
// fractions of its width and height from the bottom-left corner ((0.5, 0.5) is the centre),
// read from the source with the material's parameters. Without a program a blit copies.
class Shader {
public:
    using Program = std::function<Color(const Texture2D& source, Vector2 uv, const Material& material)>;

    explicit Shader(std::string name, Program program = {})
        : name_(std::move(name)), program_(std::move(program)) {}

    const std::string& Name() const { return name_; }
    const Program& GetProgram() const { return program_; }

private:
    std::string name_;
    Program program_;
};

} // namespace engine
