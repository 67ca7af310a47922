/*
 * Turns spans, measured along a line, into fractions of a path's length. The spans must already be
 * sorted by position, since the first and last are taken as the two ends. The fractions keep the
 * order of the spans, and a false result leaves them empty.
 */
#include <app/KxPathLayout.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kxLayoutTolerance = 1e-6f;
}

void kxSortPathLayoutSpans(std::vector<KxPathLayoutSpan>& spans) {
    std::stable_sort(spans.begin(), spans.end(),
                     [](const KxPathLayoutSpan& a, const KxPathLayoutSpan& b) {
                         return a.position < b.position;
                     });
}

bool kxPathLayoutFractions(KxPathLayoutMode mode, const std::vector<KxPathLayoutSpan>& spans,
                           float length, bool closed, std::vector<float>& fractions) {
    fractions.clear();
    if (spans.empty()) return true;
    // A path without length would turn every fraction into a division by 0.
    if (!std::isfinite(length) || length <= kxLayoutTolerance) return false;
    const size_t n = spans.size();
    const KxPathLayoutSpan& first = spans.front();
    std::vector<float> result;
    result.reserve(n);
    if (mode == KxPathLayoutMode::keepSpacing) {
        if (n > 1) {
            const KxPathLayoutSpan& last = spans.back();
            float span = (last.position + last.after) - (first.position - first.before);
            if (length - span < -kxLayoutTolerance) return false;
        }
        // On a length of 100 with before = 5, positions 10 and 50 give 0.05 and 0.45.
        for (const KxPathLayoutSpan& e : spans)
            result.push_back((e.position - first.position + first.before) / length);
    } else {
        float gap = 0;
        if (n > 1) {
            float sum = 0;
            for (const KxPathLayoutSpan& e : spans) sum += e.before + e.after;
            float rest = length - sum;
            if (rest < -kxLayoutTolerance) return false;
            if (mode == KxPathLayoutMode::distribute) {
                // On a closed path the last asset also has a gap back to the first, so there are
                // as many gaps as assets.
                float gaps = static_cast<float>(closed ? n : n - 1);
                gap = rest / gaps / length;
            }
        }
        float t = 0;
        for (const KxPathLayoutSpan& e : spans) {
            // t steps over before, lands on the centre, then steps over after and the gap. Three
            // spans of 5 + 5 on an open length of 100 leave 70, so gap is 0.35 and the fractions
            // are 0.05, 0.5 and 0.95. In pack mode gap stays 0.
            t += e.before / length;
            result.push_back(t);
            t += e.after / length + gap;
        }
    }
    fractions = std::move(result);
    return true;
}
