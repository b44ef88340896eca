/*
 * Builds identity and z-rotation matrices and applies them to other matrices and to points. Points
 * are columns on the right, so in a product A * B the point meets B first and A second.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Quarter turns come out exact, so a rotated pixel grid lands on pixels again.
float Snapped(double value) {
    constexpr double epsilon = 1e-12;
    return std::abs(value) < epsilon ? 0.0f : static_cast<float>(value);
}

} // namespace

Matrix4x4 Matrix4x4::Identity() {
    Matrix4x4 m;
    for (int i = 0; i < 4; ++i) {
        m(i, i) = 1;
    }
    return m;
}

Matrix4x4 Matrix4x4::RotationZ(float degrees) {
    // Worked in double so that rounding error stays below Snapped's threshold: the cosine of 90
    // degrees is off by about 6e-17 here, but by about 4e-8 in float.
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const float c = Snapped(std::cos(radians));
    const float s = Snapped(std::sin(radians));
    Matrix4x4 m = Identity();
    m(0, 0) = c;
    // At 90 degrees c is 0 and s is 1, so the point (1, 0) goes to (0, 1).
    m(0, 1) = -s;
    m(1, 0) = s;
    m(1, 1) = c;
    return m;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& other) const {
    Matrix4x4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += (*this)(row, k) * other(k, column);
            }
            product(row, column) = sum;
        }
    }
    return product;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& m = *this;
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

} // namespace engine
