#pragma once
// The records that tell a graph builder which filters exist, what their pins
// take and how much they are preferred (merit), kept in the registry store:
//   HKEY_CLASSES_ROOT\Filter\{clsid}             (default) = name
//   HKEY_CLASSES_ROOT\CLSID\{clsid}              Merit
//   ...\CLSID\{clsid}\Pins\<pin>                 Direction (0 in, 1 out), IsRendered,
//                                                AllowedZero, AllowedMany,
//                                                ConnectsToFilter, ConnectsToPin
//   ...\CLSID\{clsid}\Pins\<pin>\Types\{major}\{subtype}

#include <com/Guid.h>
#include <com/HResult.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mediagraph {

constexpr uint32_t MERIT_NORMAL = 0x600000;
constexpr uint32_t MERIT_UNLIKELY = 0x400000;
constexpr uint32_t MERIT_DO_NOT_USE = 0x200000;

struct PinTypeSetup {
    com::Guid majorType;
    com::Guid subtype;  // null: any
};

struct PinSetup {
    std::string name;
    bool rendered = false;
    bool output = false;
    bool zero = false;           // the filter may have none of this pin
    bool many = false;           // or several
    com::Guid connectsToFilter;  // null: any
    std::string connectsToPin;
    std::vector<PinTypeSetup> types;
};

struct FilterSetup {
    com::Guid clsid;
    std::string name;
    uint32_t merit = MERIT_NORMAL;
    std::vector<PinSetup> pins;
};

// SELFREG_E_CLASS when the store cannot be written; E_INVALIDARG for a pin
// name that cannot be a key ('\' or empty).
com::HRESULT registerFilter(const FilterSetup& setup);
// Removes the records; a filter that has none is no error.
com::HRESULT unregisterFilter(const com::Guid& clsid);
// Reads the records back; false when there are none or they are malformed.
bool readFilter(const com::Guid& clsid, FilterSetup* out);

}  // namespace mediagraph
