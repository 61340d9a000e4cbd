// Plane geometry helpers of the drawing components.
#pragma once
#include "framework/vector2.h"

namespace iPelmar {

class Geometry {
public:
    // The signed angle in radians that turns a onto b (positive from +X towards +Y); both
    // terms are formed in double from the float inputs and rounded to float before atan2.
    static float AngleBetween(framework::Vector2 a, framework::Vector2 b);
};

}  // namespace iPelmar
