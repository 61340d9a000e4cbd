// A one-dimensional curve through timed keys: constant before the first and after the last key,
// cubic Hermite segments between them.
#pragma once
#include <cstddef>
#include <vector>

namespace framework {

// How the tangents of a curve's keys are to be computed; kept by callers, not applied here.
enum class CurveTangent { Flat = 0, Linear = 1, Smooth = 2 };

// Smooth: Hermite between keys; Step: the earlier key's value up to the next key.
enum class CurveContinuity { Smooth = 0, Step = 1 };

struct CurveKey {
    float Position = 0;
    float Value = 0;
    float TangentIn = 0;
    float TangentOut = 0;
    CurveContinuity Continuity = CurveContinuity::Smooth;

    CurveKey(float position, float value) : Position(position), Value(value) {}
};

class CurveKeyCollection {
public:
    // Keeps the keys sorted by position; a key goes after the keys of the same position.
    void Add(const CurveKey& key);
    std::size_t Count() const { return keys_.size(); }
    const CurveKey& operator[](std::size_t i) const { return keys_.at(i); }
    void Clear() { keys_.clear(); }

private:
    std::vector<CurveKey> keys_;
};

class Curve {
public:
    CurveKeyCollection& Keys() { return keys_; }
    const CurveKeyCollection& Keys() const { return keys_; }

    // The first key's value before it, the last key's value from it on, Hermite in between;
    // 0 without keys; the first key's value at NaN. Of two keys at the same position the later
    // one counts from there on.
    float Evaluate(float position) const;

private:
    CurveKeyCollection keys_;
};

}  // namespace framework
