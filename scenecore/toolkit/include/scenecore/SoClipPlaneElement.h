#pragma once
// The clip planes in force, each with the model matrix of the moment it was
// added; planes added at a depth are deleted when that depth is popped.

#include <vector>

#include <scenecore/SbMatrix.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SoAccumulatedElement.h>

class SoClipPlaneElement : public SoAccumulatedElement {
    SO_ELEMENT_HEADER(SoClipPlaneElement)
    static void initClass();

    static void add(SoState* state, SoNode* node, const SbPlane& plane);
    static const SoClipPlaneElement* getInstance(SoState* state);

    // Every plane in force, inherited ones included.
    int getNum() const { return static_cast<int>(planes.size()); }
    // The plane as given, or in world space; the index is kept below getNum().
    const SbPlane& get(int index, SbBool inWorldSpace = TRUE) const;

    void init(SoState* state) override;
    void push(SoState* state) override;
    void pop(SoState* state, const SoElement* prevTopElement) override;
    ~SoClipPlaneElement() override;

protected:
    virtual void addToElt(const SbPlane& plane, const SbMatrix& modelMatrix);

private:
    struct PlaneRecord {
        SbPlane objPlane;
        SbPlane worldPlane;
        SbMatrix objToWorld;
        SbBool worldPlaneValid;
    };
    // Entries from startIndex on were added at this element's depth and are its own.
    std::vector<PlaneRecord*> planes;
    int startIndex = 0;
};
