#pragma once
// Extracts the selected polygons of an edited face set into a face set of
// their own, and merges another face set into the edited one after bringing
// both to common attribute bindings and orientation. A face-set editing
// object makes one for the length of a single call.

#include <scenecore/SbVec3f.h>

class JwPEPObject;
class ZvIndexedFaceSet;

class JwPEPFaceSetMerger {
public:
    // Which attribute a binding conversion works on.
    enum Attribute { COLOR, NORMAL };

    explicit JwPEPFaceSetMerger(JwPEPObject* object);
    ~JwPEPFaceSetMerger();
    JwPEPFaceSetMerger(const JwPEPFaceSetMerger&) = delete;
    JwPEPFaceSetMerger& operator=(const JwPEPFaceSetMerger&) = delete;

    // B's binding after the match; A is the edited face set.
    int matchColorBindings(ZvIndexedFaceSet* a, ZvIndexedFaceSet* b);
    int matchNormalBindings(ZvIndexedFaceSet* a, ZvIndexedFaceSet* b);
    int matchTexCoordBindings(ZvIndexedFaceSet* a, ZvIndexedFaceSet* b);
    void matchOrientation(ZvIndexedFaceSet* a, ZvIndexedFaceSet* b);
    // FALSE, with nothing changed, when either face set's indices or
    // attribute lists do not fit its bindings.
    int addInFaceSet(ZvIndexedFaceSet* b);
    // The selected polygons with the values they use, unreferenced; null
    // without a selected polygon.
    ZvIndexedFaceSet* copySelectedPolys();
    static void computeFaceNormal(const ZvIndexedFaceSet* set, int face, SbVec3f& normal);
    static void makeDefaultTexCoords(ZvIndexedFaceSet* set);
    // Whether every index and attribute list is as long and in range as
    // the bindings need.
    int fitsItsBindings(const ZvIndexedFaceSet* set) const;

    void convert(ZvIndexedFaceSet* set, Attribute attribute, int binding);
    void convertTexCoordsToPerVertexIndexed(ZvIndexedFaceSet* set);

private:
    int matchBindings(ZvIndexedFaceSet* a, ZvIndexedFaceSet* b, Attribute attribute);
    int bindingOf(const ZvIndexedFaceSet* set, Attribute attribute) const;
    SbVec3f uniformColor(const ZvIndexedFaceSet* set) const;

    JwPEPObject* object;
};
