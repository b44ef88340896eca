#pragma once

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// A sound asset. There is no sound card, so a clip is its name and its length in seconds.
class AudioClip {
public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {
        if (!std::isfinite(length) || length < 0) {
            throw std::invalid_argument("audio clip '" + name_ + "': length must be finite and not negative");
        }
    }

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }

private:
    std::string name_;
    float length_;
};

} // namespace engine
