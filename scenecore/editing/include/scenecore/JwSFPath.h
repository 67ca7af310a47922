#pragma once
// A field holding a private copy of a path to a node, kept valid while the
// graph below the path's head changes: the child indices are what counts,
// and the nodes are found again from them. Written as the node's path name.

#include <scenecore/SoSubField.h>

class SoPath;

class JwSFPath : public SoSField {
    SO_SFIELD_REQUIRED_HEADER(JwSFPath);
    SO_SFIELD_CONSTRUCTOR_HEADER(JwSFPath);

public:
    // Stores a copy (same head, same child indices); null clears.
    void setValue(SoPath* newPath);
    // The path, made consistent first.
    SoPath* getValue() const;
    SoPath* operator=(SoPath* newPath) {
        setValue(newPath);
        return getValue();
    }
    // Every field holds its own copy: two fields are equal only when empty.
    int operator==(const JwSFPath& field) const;
    int operator!=(const JwSFPath& field) const { return !(*this == field); }
    // Follows the stored child indices; FALSE when one no longer exists.
    int makeConsistent() const;

protected:
    SbBool readValue(SoInput* in) override;
    void writeValue(SoOutput* out) const override;

private:
    mutable SoPath* path = nullptr;
};
