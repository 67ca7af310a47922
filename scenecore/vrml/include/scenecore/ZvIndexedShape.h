#pragma once
// Base of the VRML97 indexed face and line sets: the index lists, the
// colour binding switch, the box over the indexed points, and a shared
// table of sequential indices that stands in for a missing colour index
// list when colours are bound per face or per polyline.

#include <cstdint>
#include <string>

#include <scenecore/SoMFInt32.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/ZvVertexShape.h>

class ZvIndexedShape : public ZvVertexShape {
    SO_NODE_ABSTRACT_HEADER(ZvIndexedShape);

public:
    static void initClass();

    SoMFInt32 coordIndex;
    SoMFInt32 colorIndex;
    SoSFBool colorPerVertex;
    SoMFInt32 set_coordIndex;
    SoMFInt32 set_colorIndex;

    FieldAccess getFieldAccess(const SoField* field) const override;
    // Over the indexed points that exist; lists of more than 8 entries are cached.
    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;

    // 0, 1, 2, ... with at least `n` entries; shared, grows only, never freed.
    static const int32_t* createSequentialIndices(int n);

protected:
    ZvIndexedShape();

    // Checks an index list read from the file; on a fault answers FALSE with
    // the message. Below -1 is out of range everywhere, and every negative
    // value for lists of one index per face or polyline (`perPart`). With
    // `checkMarkers`, -1 must stand exactly where coordIndex has it;
    // `markerKind` names the parts ("face", "line").
    SbBool checkIndexList(const char* name, const char* markerKind, const int32_t* indices,
                          int count, int minCount, int limit, int checkMarkers, int perPart,
                          std::string& message) const;
    ~ZvIndexedShape() override;

private:
    static inline int32_t* sequentialIndices = nullptr;
    static inline int numSequentialIndices = 0;
};
