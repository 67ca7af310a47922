#pragma once
// Base of the VRML97 interpolators as live nodes: `value_changed` always
// holds the value for the current `set_fraction`, `key` and `keyValue`,
// computed on read through a private engine, so that routes out of an
// interpolator and the editor's views see consistent values while keys are
// edited. Each kind also answers which companion edit of `key` or `keyValue`
// follows a single insertion or deletion in the other.

#include <scenecore/SoMFFloat.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/ZvChildNode.h>

class SoMField;
class SoMFVec3f;
class ZvInterpEngine;

class ZvInterpolator : public ZvChildNode {
    SO_NODE_ABSTRACT_HEADER(ZvInterpolator);

public:
    static void initClass();

    SoMFFloat key;
    SoSFFloat set_fraction;

    // While off, notifications stop at the node and `value_changed` keeps
    // its last value; turning it on evaluates a pending change.
    void enable(int flag);
    int isEnabled() const { return enabled_; }

    SoMField* getKeyValueField() const { return keyValue_; }
    SoField* getOutputField() const { return output_; }

    void notify(SoNotList* list) override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    // Keeps `key` and `keyValue` in step (kinds with one value a key).
    SbBool respondToFieldChange(const ZvNodeChangeData* change, SbPList& changes,
                                int flag) override;
    // A copy keeps `value_changed` on its own engine.
    SoNode* addToCopyDict() const override;
    FieldAccess getFieldAccess(const SoField* field) const override;
    SbBool isTangible() const override { return FALSE; }
    SbBool isAccessory() const override { return FALSE; }

    // Writes `value_changed` for key interval `index` at `fraction` in it.
    virtual void evaluate(int index, float fraction) = 0;

protected:
    ZvInterpolator();
    ~ZvInterpolator() override;
    void destroy() override;

    // Called once by each kind's constructor, after its fields exist.
    void setUp(SoMField* keyValue, SoField* valueChanged);

    // The kinds whose keys each hold a group of values (normals, coordinates):
    // the count rule is a whole multiple, and no companion edits are made.
    virtual SbBool usesValueGroups() const { return FALSE; }
    // Per kind that keeps one value a key: writes into `keyValue` slot `dest`
    // (into `value_changed` when `dest` is -1) the blend of values `a` and
    // `b` at `u`; value `a` unchanged when `u` is 0; the kind's zero value
    // when `a` is -1.
    virtual void writeValue(int dest, int a, int b, float u) {}
    // Weight of key[c] against key[c-1] for a value inserted at c.
    virtual float keyWeightForValueAt(int c) const { return 0.5f; }

    // Evaluations of the two families of kinds; reads past the values
    // (fewer than the keys need) stop at the last value.
    void evaluateOneValue(int index, float fraction);
    void evaluateValueGroups(SoMFVec3f& out, const SoMFVec3f& values, int index, float fraction,
                             bool normalise);

private:
    friend class ZvInterpEngine;

    // The engine's evaluation: nothing is written without keys.
    virtual void interpolate();
    void computeInterval(int& index, float& fraction);
    int clampValueIndex(int index) const;
    SbBool checkKeyOrder(SoNodeList& badNodes, SbStringList& messages);
    SbBool checkKeyValueMultiple(SoNodeList& badNodes, SbStringList& messages);
    SbBool respondToKeyChange(const ZvNodeChangeData* change, SbPList& changes, int flag);
    SbBool respondToKeyValueChange(const ZvNodeChangeData* change, SbPList& changes, int flag);

    SoMField* keyValue_ = nullptr;
    SoField* output_ = nullptr;
    int enabled_ = TRUE;
    ZvInterpEngine* engine_ = nullptr;
    int cachedInterval_ = 0;
};
