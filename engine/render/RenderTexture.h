#pragma once

#include "engine/render/Texture2D.h"

namespace engine {

// A texture that blits draw into: its pixels are in memory like any texture's, without mipmaps.
// The depth buffer is only a number kept.
class RenderTexture : public Texture2D {
public:
    RenderTexture(int width, int height, int depth, TextureFormat format = TextureFormat::ARGB32)
        : Texture2D(width, height, format, false), depth_(depth) {}

    int Depth() const { return depth_; }

private:
    int depth_;
};

} // namespace engine
