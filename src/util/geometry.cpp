/*
 * Finds the signed angle between two vectors from their cross and dot products, so neither needs
 * to be normalized.
 */
#include "util/geometry.h"

#include <cmath>

namespace iPelmar {

float Geometry::AngleBetween(framework::Vector2 a, framework::Vector2 b) {
    const double ax = a.X, ay = a.Y, bx = b.X, by = b.Y;
    const float cross = static_cast<float>(ax * by - bx * ay);
    const float dot = static_cast<float>(ay * by + ax * bx);
    return static_cast<float>(std::atan2(cross, dot));
}

}  // namespace iPelmar
