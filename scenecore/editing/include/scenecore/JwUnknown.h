#pragma once
// The reference-counting, interface-asking base that the point, edge and
// polygon interfaces of polygon editing share, with the meaning and calling
// convention of the platform's COM base interface.

#include <com/Guid.h>
#include <com/HResult.h>

#include <cstdint>

class JwUnknown {
public:
    // On success *out holds a counted reference; on failure it is null.
    virtual com::HRESULT QueryInterface(const com::Guid& iid, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    JwUnknown() = default;
    JwUnknown(const JwUnknown&) = default;
    JwUnknown& operator=(const JwUnknown&) = default;
    // Objects go through Release.
    virtual ~JwUnknown() = default;
};
