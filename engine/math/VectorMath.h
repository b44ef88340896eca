#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Vector.h"

namespace engine {

// Vector arithmetic the game's movement and aiming code shares.
inline Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vector2 operator*(const Vector2& a, float s) {
    return {a.x * s, a.y * s};
}

inline float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float SqrMagnitude(const Vector3& v) {
    return Dot(v, v);
}
inline float SqrMagnitude(const Vector2& v) {
    return v.x * v.x + v.y * v.y;
}
inline float Magnitude(const Vector3& v) {
    return std::sqrt(SqrMagnitude(v));
}
// A vector too short to have a direction normalises to zero.
inline Vector3 Normalized(const Vector3& v) {
    const float length = Magnitude(v);
    return length > 1e-5f ? v * (1.0f / length) : Vector3{};
}
inline Vector2 Normalized(const Vector2& v) {
    const float length = std::sqrt(SqrMagnitude(v));
    return length > 1e-5f ? v * (1.0f / length) : Vector2{};
}
// t is clamped to [0, 1].
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}
// At most maxDistance closer to target, never past it.
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = Magnitude(delta);
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta * (maxDistance / distance);
}
// Equal within the tolerance a game engine's vector comparison uses (squared distance < 1e-10).
inline bool Approximately(const Vector3& a, const Vector3& b) {
    return SqrMagnitude(a - b) < 9.99999944e-11f;
}
// Unsigned angle between two directions, in degrees; 0 when either is zero.
inline float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) {
        return 0;
    }
    const float cosine = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}
// v turned by `degrees` about `axis` (right-handed about a unit axis; Rodrigues' formula).
inline Vector3 RotateAbout(const Vector3& v, const Vector3& axis, float degrees) {
    const Vector3 k = Normalized(axis);
    const float radians = degrees * 0.017453292f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return v * c + Cross(k, v) * s + k * (Dot(k, v) * (1.0f - c));
}
// Spherical interpolation of directions and lengths, t clamped to [0, 1].
inline Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float lengthA = Magnitude(a);
    const float lengthB = Magnitude(b);
    if (lengthA < 1e-6f || lengthB < 1e-6f) {
        return Lerp(a, b, t);
    }
    const Vector3 unitA = a * (1.0f / lengthA);
    const Vector3 unitB = b * (1.0f / lengthB);
    const float cosine = std::clamp(Dot(unitA, unitB), -1.0f, 1.0f);
    const float theta = std::acos(cosine);
    const float length = lengthA + (lengthB - lengthA) * t;
    if (theta < 1e-5f) {
        return Normalized(Lerp(unitA, unitB, t)) * length;
    }
    Vector3 axis = Cross(unitA, unitB);
    if (SqrMagnitude(axis) < 1e-12f) { // opposite: any perpendicular axis will do
        axis = std::abs(unitA.x) < 0.9f ? Cross(unitA, {1, 0, 0}) : Cross(unitA, {0, 1, 0});
    }
    return RotateAbout(unitA, axis, theta * t * 57.29578f) * length;
}

} // namespace engine
