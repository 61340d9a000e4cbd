#include "framework/curve.h"

#include <algorithm>

namespace framework {

void CurveKeyCollection::Add(const CurveKey& key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.Position,
                               [](float position, const CurveKey& k) { return position < k.Position; });
    keys_.insert(at, key);
}

float Curve::Evaluate(float position) const {
    const std::size_t count = keys_.Count();
    if (count == 0) return 0.0f;
    const CurveKey& first = keys_[0];
    const CurveKey& last = keys_[count - 1];
    // A position that is not a number gives the first key's value, never a segment past the end.
    if (!(position >= first.Position)) return first.Value;
    if (position >= last.Position) return last.Value;
    // The last key at or before the position; the one after it lies strictly later, so the
    // segment has a length (keys of the same position never make one).
    std::size_t k = 0;
    while (k + 1 < count && keys_[k + 1].Position <= position) ++k;
    const CurveKey& a = keys_[k];
    const CurveKey& b = keys_[k + 1];
    if (a.Continuity == CurveContinuity::Step) return a.Value;
    const double span = static_cast<double>(b.Position) - a.Position;
    const double u = (static_cast<double>(position) - a.Position) / span;
    const double u2 = u * u;
    const double u3 = u2 * u;
    const double h00 = 2 * u3 - 3 * u2 + 1;
    const double h01 = 3 * u2 - 2 * u3;
    const double h10 = u3 - 2 * u2 + u;
    const double h11 = u3 - u2;
    return static_cast<float>(a.Value * h00 + b.Value * h01 + a.TangentOut * h10 + b.TangentIn * h11);
}

}  // namespace framework
