#pragma once
// The class and interface of the test server module that the COM tests load.

#include <com/Unknown.h>

// {5A1E0001-0000-4000-8000-0000000000A1}
constexpr com::Guid CLSID_TestTally{0x5A1E0001, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0xA1}};
// {5A1E0002-0000-4000-8000-0000000000A1}
constexpr com::Guid IID_ITally{0x5A1E0002, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0xA1}};

class ITally : public com::IUnknown {
public:
    virtual void add(int n) = 0;
    virtual int total() = 0;
};
