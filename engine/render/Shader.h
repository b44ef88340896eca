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
// A shader that runs every frame over whole pictures may carry a texture program instead: it
// fills the whole target from the source at once, and a blit prefers it to the pixel program.
class Shader {
public:
    using Program = std::function<Color(const Texture2D& source, Vector2 uv, const Material& material)>;
    using TextureProgram =
        std::function<void(const Texture2D& source, Texture2D& target, const Material& material)>;

    explicit Shader(std::string name, Program program = {}, TextureProgram textureProgram = {})
        : name_(std::move(name)), program_(std::move(program)), textureProgram_(std::move(textureProgram)) {}

    const std::string& Name() const { return name_; }
    const Program& GetProgram() const { return program_; }
    const TextureProgram& GetTextureProgram() const { return textureProgram_; }

private:
    std::string name_;
    Program program_;
    TextureProgram textureProgram_;
};

} // namespace engine
