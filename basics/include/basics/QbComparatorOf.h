#pragma once
// Ordering interface of the basic library, with the exact and the
// case-blind orderings of strings.
#include <cstdint>

class QbString;

template <class T>
class QbComparatorOf {
public:
    virtual ~QbComparatorOf() = default;
    // Negative when a sorts before b, 0 when equal, positive after.
    virtual int32_t operator()(const T& a, const T& b) const = 0;
};

class QbComparatorOfString : public QbComparatorOf<QbString> {
public:
    int32_t operator()(const QbString& a, const QbString& b) const override;
};

class QbNoCaseComparatorOfString : public QbComparatorOf<QbString> {
public:
    int32_t operator()(const QbString& a, const QbString& b) const override;
};
