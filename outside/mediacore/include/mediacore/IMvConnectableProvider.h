#pragma once
// The private interface through which the media core takes the output of a
// renderer filter it created by class id.

#include <com/Unknown.h>

class MvNode;
class MvOutputConnectable;

// {06646729-BCF3-11D0-9518-00C04FC2DD79}
constexpr com::Guid IID_IMvConnectableProvider{
    0x06646729, 0xBCF3, 0x11D0, {0x95, 0x18, 0x00, 0xC0, 0x4F, 0xC2, 0xDD, 0x79}};

class IMvConnectableProvider : public com::IUnknown {
public:
    // Connects the filter's output to `node`. *name receives the output's
    // name, allocated with com::taskMemAlloc for the caller to free with
    // com::taskMemFree; *connectable receives the output with a reference
    // for the caller. E_OUTOFMEMORY when the filter has no output.
    virtual com::HRESULT getConnectable(MvNode* node, char** name,
                                        MvOutputConnectable** connectable) = 0;
};
