#pragma once
// One running velora per user: an exclusive lock on a file held while the
// program runs. A second start finds the lock taken and ends.

#include <string>

class KxSingleInstance {
public:
    explicit KxSingleInstance(const std::string& lockPath);
    ~KxSingleInstance();
    KxSingleInstance(const KxSingleInstance&) = delete;
    KxSingleInstance& operator=(const KxSingleInstance&) = delete;

    // False when another instance holds the lock.
    bool isFirst() const { return first; }

private:
    int fd = -1;
    bool first = false;
};
