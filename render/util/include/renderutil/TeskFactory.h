#pragma once
// The object a render back-end exports as StaticTeskFactory: it makes every
// render object by type code and states the interface version. Back-ends
// derive from it and make their own objects; the shared ones (arrays and
// the pick ray) come from createShared.

#include <renderutil/TeskObject.h>

class TeskFactory {
public:
    static constexpr uint32_t kVersion = 0x160001;

    virtual ~TeskFactory() = default;

    // A new object with one reference, or null for an unsupported code, for
    // code 9, or when memory runs out.
    virtual TeskObject* create(int32_t type) = 0;
    // True for 1 to 19 except 4, 8, 10 and 17.
    virtual bool supports(int32_t type) const;
    virtual uint32_t version() const { return kVersion; }
    // True for 0x160000 to 0x16FFFF with a low half of 0 or 1.
    virtual bool isCompatible(uint32_t version) const;
    virtual bool isAvailable() const = 0;
    virtual const char* shortName() const = 0;
    virtual const char* description() const = 0;

    // The objects both back-ends share: arrays (5, 6, 12, 16) and the pick
    // ray (18); null for any other code or when memory runs out.
    static TeskObject* createShared(int32_t type);
};
