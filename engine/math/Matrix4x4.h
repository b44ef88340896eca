#pragma once

#include <array>
#include <cstddef>

#include "engine/math/Vector.h"

namespace engine {

// A 4 x 4 transform, as shaders take it: rows of columns, points as columns on the right.
struct Matrix4x4 {
    std::array<float, 16> values{}; // row by row

    static Matrix4x4 Identity();
    // A turn about the z axis, the one facing the viewer: positive degrees take x towards y.
    // No translation, unit scale.
    static Matrix4x4 RotationZ(float degrees);

    float operator()(int row, int column) const { return values[static_cast<std::size_t>(row * 4 + column)]; }
    float& operator()(int row, int column) { return values[static_cast<std::size_t>(row * 4 + column)]; }
    Matrix4x4 operator*(const Matrix4x4& other) const;
    // The point moved by the matrix (the bottom row is taken as 0 0 0 1).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;

    friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

} // namespace engine
