#pragma once

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// A movie asset. Nothing is decoded, so a clip is its name (or the address it streams from) and
// its length in seconds.
class VideoClip {
public:
    VideoClip(std::string name, double length) : name_(std::move(name)), length_(length) {
        if (!std::isfinite(length) || length < 0) {
            throw std::invalid_argument("video clip '" + name_ + "': length must be finite and not negative");
        }
    }

    const std::string& Name() const { return name_; }
    double Length() const { return length_; }

private:
    std::string name_;
    double length_;
};

} // namespace engine
