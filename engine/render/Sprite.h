#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

class Texture2D;

// A picture asset as images and sprite renderers show it: a name and the texture it is cut from.
class Sprite {
public:
    explicit Sprite(std::string name, std::shared_ptr<const Texture2D> texture = nullptr)
        : name_(std::move(name)), texture_(std::move(texture)) {}

    const std::string& Name() const { return name_; }
    // None for a sprite that is only a name, as tests use.
    const std::shared_ptr<const Texture2D>& Texture() const { return texture_; }

private:
    std::string name_;
    std::shared_ptr<const Texture2D> texture_;
};

} // namespace engine
