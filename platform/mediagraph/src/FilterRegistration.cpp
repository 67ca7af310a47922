/*
 * Stores a filter's setup in the registry and reads it back. The name sits under the filter key,
 * while the merit and a Pins subtree sit under the class key, with one subkey per pin and, below
 * that, one Types\major\subtype key per media type. Registering clears the old pins and writes the
 * new ones; reading walks the same layout and gives up at the first value it cannot accept, so the
 * write and read helpers have to change together.
 */
#include <mediagraph/FilterRegistration.h>

#include <com/Server.h>

#include <platform/Registry.h>

namespace mediagraph {

namespace {

std::string filterKey(const com::Guid& clsid) {
    return "HKEY_CLASSES_ROOT\\Filter\\" + clsid.toString();
}
std::string pinsKey(const com::Guid& clsid) { return com::classKey(clsid) + "\\Pins"; }

// The name becomes a single key in the path, so a backslash would split it into nested keys and an
// empty name would leave the path without a last part.
bool validPinName(const std::string& name) {
    return !name.empty() && name.find('\\') == std::string::npos;
}

bool writePin(plat::Registry& reg, const std::string& key, const PinSetup& pin) {
    bool ok = reg.setDWord(key, "Direction", pin.output ? 1 : 0) &&
              reg.setDWord(key, "IsRendered", pin.rendered) &&
              reg.setDWord(key, "AllowedZero", pin.zero) &&
              reg.setDWord(key, "AllowedMany", pin.many) &&
              reg.setString(key, "ConnectsToFilter", pin.connectsToFilter.toString()) &&
              reg.setString(key, "ConnectsToPin", pin.connectsToPin);
    // A media type is stored as key names alone, with no values below them. After a failure, ok
    // keeps the remaining keys from being created.
    for (const PinTypeSetup& t : pin.types)
        ok = ok && reg.createKey(key + "\\Types\\" + t.majorType.toString() + "\\" +
                                 t.subtype.toString());
    return ok;
}

bool readFlag(const plat::Registry& reg, const std::string& key, const char* name, bool* out) {
    uint32_t v = 0;
    // Only 0 and 1 are accepted, so a stored 7 fails the read instead of counting as true.
    if (!reg.getDWord(key, name, &v) || v > 1) return false;
    *out = v == 1;
    return true;
}

// Fills the pin as it goes, so after a false return it may be half filled; readFilter then
// discards it.
bool readPin(const plat::Registry& reg, const std::string& key, PinSetup* pin) {
    std::string connectsTo;
    if (!readFlag(reg, key, "Direction", &pin->output) ||
        !readFlag(reg, key, "IsRendered", &pin->rendered) ||
        !readFlag(reg, key, "AllowedZero", &pin->zero) ||
        !readFlag(reg, key, "AllowedMany", &pin->many) ||
        !reg.getString(key, "ConnectsToFilter", &connectsTo) ||
        !com::Guid::parse(connectsTo, &pin->connectsToFilter) ||
        !reg.getString(key, "ConnectsToPin", &pin->connectsToPin))
        return false;
    for (const std::string& major : reg.subKeys(key + "\\Types")) {
        for (const std::string& sub : reg.subKeys(key + "\\Types\\" + major)) {
            PinTypeSetup t;
            if (!com::Guid::parse(major, &t.majorType) || !com::Guid::parse(sub, &t.subtype))
                return false;
            pin->types.push_back(t);
        }
    }
    return true;
}

}  // namespace

com::HRESULT registerFilter(const FilterSetup& setup) {
    // Checked for all pins before the first registry call, so E_INVALIDARG means that nothing was
    // changed.
    for (const PinSetup& pin : setup.pins)
        if (!validPinName(pin.name)) return com::E_INVALIDARG;
    plat::Registry& reg = plat::Registry::instance();
    // Pins of an earlier registration that this one lacks must not linger.
    if (reg.keyExists(pinsKey(setup.clsid)) && !reg.deleteKey(pinsKey(setup.clsid)))
        return com::SELFREG_E_CLASS;
    bool ok = reg.setString(filterKey(setup.clsid), "", setup.name) &&
              reg.setDWord(com::classKey(setup.clsid), "Merit", setup.merit) &&
              reg.createKey(pinsKey(setup.clsid));
    for (const PinSetup& pin : setup.pins)
        ok = ok && writePin(reg, pinsKey(setup.clsid) + "\\" + pin.name, pin);
    return ok ? com::S_OK : com::SELFREG_E_CLASS;
}

com::HRESULT unregisterFilter(const com::Guid& clsid) {
    plat::Registry& reg = plat::Registry::instance();
    bool ok = true;
    // Parts that are absent are skipped, so unregistering twice still succeeds. The calls below
    // stand left of "&& ok" so that one failed deletion does not stop the next.
    if (reg.keyExists(filterKey(clsid))) ok = reg.deleteKey(filterKey(clsid));
    if (reg.keyExists(pinsKey(clsid))) ok = reg.deleteKey(pinsKey(clsid)) && ok;
    if (reg.valueType(com::classKey(clsid), "Merit") != plat::Registry::Type::None)
        ok = reg.deleteValue(com::classKey(clsid), "Merit") && ok;
    return ok ? com::S_OK : com::SELFREG_E_CLASS;
}

bool readFilter(const com::Guid& clsid, FilterSetup* out) {
    if (!out) return false;
    const plat::Registry& reg = plat::Registry::instance();
    // Collected in a local, so that the caller's setup stays untouched when a read fails.
    FilterSetup setup;
    setup.clsid = clsid;
    if (!reg.getString(filterKey(clsid), "", &setup.name) ||
        !reg.getDWord(com::classKey(clsid), "Merit", &setup.merit))
        return false;
    for (const std::string& name : reg.subKeys(pinsKey(clsid))) {
        PinSetup pin;
        pin.name = name;
        if (!readPin(reg, pinsKey(clsid) + "\\" + name, &pin)) return false;
        setup.pins.push_back(pin);
    }
    *out = setup;
    return true;
}

}  // namespace mediagraph
