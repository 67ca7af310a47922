#pragma once
// Where assets lined up along a path go: each asset's extent along the
// layout axis around its centre, turned into arc-length fractions of the
// path. Kept apart from the scene so the spacing rules can be checked alone.

#include <vector>

struct KxPathLayoutSpan {
    float position = 0;  // the centre along the layout axis
    float before = 0;    // extent behind the centre
    float after = 0;     // extent ahead of the centre
};

enum class KxPathLayoutMode { keepSpacing = 0, distribute = 1, pack = 2 };

// Orders spans by position; equal positions keep their order.
void kxSortPathLayoutSpans(std::vector<KxPathLayoutSpan>& spans);

// The centre fractions of the sorted spans on a path of `length`. False,
// with `fractions` empty, when they do not fit (1e-6 of overlap allowed) or
// the path has no length to place along.
bool kxPathLayoutFractions(KxPathLayoutMode mode, const std::vector<KxPathLayoutSpan>& spans,
                           float length, bool closed, std::vector<float>& fractions);
