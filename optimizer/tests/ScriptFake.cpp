/*
 * Backs script names with plain lists of numbers, so that programs can be simulated without a
 * scene. FakeContext answers a lookup with an OBJECT atom that points to a FakeField, through
 * which values are then read and assigned. Each assignment is recorded as text for the tests and
 * also widens the field's set of possible values, so a later read gives old and new values
 * together.
 */
#include "ScriptFake.h"

#include <algorithm>
#include <sstream>

std::string describe(const JSAtom* atom) {
    if (!atom) return "NULL";
    std::ostringstream s;
    switch (atom->type) {
        case JSAtom::FLOAT:
        case JSAtom::BOOLEAN:
            if (!atom->valueKnown) return atom->type == JSAtom::FLOAT ? "FLOAT?" : "BOOLEAN?";
            for (size_t i = 0; i < atom->numbers.size(); ++i) {
                if (i) s << ",";
                if (atom->type == JSAtom::BOOLEAN)
                    s << (atom->numbers[i] ? "true" : "false");
                else
                    s << atom->numbers[i];
            }
            return s.str();
        case JSAtom::OBJECT: return "OBJECT";
        case JSAtom::FUNCTION: return "FUNCTION";
        case JSAtom::VOID: return "VOID";
        default: return "UNKNOWN";
    }
}

// Returns true when the set of possible values grew. A field holding 0 that is assigned 2 then
// holds 0 and 2 and returns true; assigning 2 again returns false. Once unknown, a field stays
// unknown.
bool FakeField::assign(JSAtom* atom) {
    assigned.push_back(describe(atom));
    if (!spec_.known) return false;
    if (atom->type == JSAtom::UNKNOWN || !atom->valueKnown) {
        spec_.known = false;
        return true;
    }
    bool changed = false;
    for (double v : atom->numbers)
        if (std::find(spec_.values.begin(), spec_.values.end(), v) == spec_.values.end()) {
            spec_.values.push_back(v);
            changed = true;
        }
    return changed;
}

JSAtom* FakeField::getValue() {
    JSAtom* a = spec_.known ? program_.newAtom(spec_.boolean ? JSAtom::BOOLEAN : JSAtom::FLOAT)
                            : program_.newUnknown(spec_.boolean ? JSAtom::BOOLEAN : JSAtom::FLOAT);
    if (spec_.known) a->numbers = spec_.values;
    return a;
}

FakeContext::FakeContext(JSProgram& program, const std::map<std::string, FakeFieldSpec>& fields)
    : program_(program) {
    for (const auto& [name, spec] : fields)
        fields_[name] = std::make_unique<FakeField>(program, spec);
}

// Null tells the caller that the name is no field.
JSAtom* FakeContext::lookup(const std::string& name) {
    auto it = fields_.find(name);
    if (it == fields_.end()) return nullptr;
    JSAtom* a = program_.newAtom(JSAtom::OBJECT);
    a->objects.push_back(it->second.get());
    return a;
}
