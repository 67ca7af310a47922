#pragma once
// The profile nodes in force, in order; 3D text reads them to bevel its
// characters. A profile that starts a new list empties it first.

#include <scenecore/SoAccumulatedElement.h>
#include <scenecore/SoNodeList.h>

class SoProfileElement : public SoAccumulatedElement {
    SO_ELEMENT_HEADER(SoProfileElement)
    // The values of a profile's "linkage" field.
    enum Profile { START_FIRST = 0, START_NEW = 1, ADD_TO_CURRENT = 2 };

    static void initClass();

    static void add(SoState* state, SoNode* profile);
    static const SoNodeList& get(SoState* state);

    void init(SoState* state) override;
    void push(SoState* state) override;
    ~SoProfileElement() override;

private:
    SoNodeList profiles;
};
