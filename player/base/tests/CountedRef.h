#pragma once
// A reference-counted object that counts its own destruction, to show who
// releases what.

#include <playerbase/YpRefCount.h>

struct Counted : YpRefCount {
    explicit Counted(int* deathCount) : deaths(deathCount) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};
