#pragma once
// A face set read from text and its editing object, with readable dumps of
// its indices and polygons, for the face-set editing tests.

#include <scenecore/JwPEPObject.h>
#include <scenecore/SbViewVolume.h>
#include <scenecore/SbViewportRegion.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvPickedPoint.h>
#include <scenecore/ZvShape.h>

#include "../support/EditingTestSupport.h"

#include <string>

// A pick straight down at (x, y) of a 200 x 200 view two units wide: 100
// pixels to the unit.
struct PEPTopDownPick {
    PEPTopDownPick(JwPEPObject* object, float x, float y) {
        volume.ortho(-1, 1, -1, 1, 1, 10);
        action.setRay(SbVec3f(x, y, 5), SbVec3f(0, 0, -1));
        action.apply(object->getNode());
    }
    SoPickedPoint* hit() { return action.getPickedPoint(0); }
    ZvPickedPoint picked() { return ZvPickedPoint(hit(), region, volume); }

    SbViewportRegion region{SbVec2s(short(200), short(200))};
    SbViewVolume volume;
    SoRayPickAction action{region};
};

class PEPObjectFixture : public EditingTest {
protected:
    void TearDown() override {
        release();
        EditingTest::TearDown();
    }
    // Lets go of the shape and the node carrying its object.
    void release() {
        if (carrier != nullptr) carrier->unref();
        if (shape != nullptr) shape->unref();
        carrier = nullptr;
        shape = nullptr;
    }
    // The editing object of a face set over these points (six by default)
    // with these indices (set after reading, which refuses bad ones) and
    // these other fields.
    JwPEPObject* objectFor(const std::string& coordIndex, const std::string& fields = "",
                           const std::string& points = kSixPoints) {
        const std::string text =
            "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [" +
            points + "] } coordIndex [0 1 2 -1] " + fields + " } }";
        shape = readShape(text);
        if (shape == nullptr) return nullptr;
        shape->ref();
        JwObject* object = JwObject::createObjectForNode(shape);
        EXPECT_NE(object, nullptr);
        EXPECT_TRUE(object != nullptr && object->isOfType(JwPEPObject::getClassTypeId()));
        auto* pep = static_cast<JwPEPObject*>(object);
        // The object's node (a transform around the shape) is held here as
        // a scene would hold it.
        if (pep != nullptr) {
            carrier = pep->getNode();
            carrier->ref();
        }
        if (pep != nullptr) pep->getFaceSet()->coordIndex.set(("[" + coordIndex + "]").c_str());
        return pep;
    }
    static std::string coordIndexOf(JwPEPObject* object) {
        SbString text;
        object->getFaceSet()->coordIndex.get(text);
        return text.getString();
    }
    // Each polygon as "a>b" / "a<b" per edge, forward or backward.
    static std::string polygons(JwPEPObject* object) {
        std::string all;
        for (int i = 0; i < object->getNumPolys(); ++i) {
            PEPPoly* poly = object->getPoly(i);
            all += "(";
            for (int j = 0; j < poly->getNumEdges(); ++j) {
                PEPEdge* edge = poly->getEdge(j);
                all += std::to_string(edge->getIndex0()) + (poly->getIsEdgeForward(j) ? ">" : "<") +
                       std::to_string(edge->getIndex1()) + " ";
            }
            all += ")";
        }
        return all;
    }

    // The one Shape of the text, unreferenced; null when reading fails.
    static ZvShape* readShape(const std::string& text) {
        SoInput in;
        in.setBuffer(text.data(), text.size());
        SoNodeList nodes;
        ZvFileContext context;
        EXPECT_EQ(ZvDB::readAll(&in, &context, nodes), 1);
        if (nodes.getLength() != 1 || !nodes[0]->isOfType(ZvShape::getClassTypeId()))
            return nullptr;
        auto* read = static_cast<ZvShape*>(nodes[0]);
        read->ref();
        nodes.truncate(0);
        read->unrefNoDelete();
        return read;
    }
    static std::string textOf(SoField& field) {
        SbString text;
        field.get(text);
        return text.getString();
    }
    // The polygons as a rebuild from coordIndex gives them: an edit that
    // keeps its lists in step answers the same before and after.
    static std::string rebuiltPolygons(JwPEPObject* object) {
        object->buildPEPLists();
        return polygons(object);
    }

    static constexpr const char* kSixPoints = "0 0 0, 1 0 0, 1 1 0, 0 1 0, 2 0 0, 2 1 0";
    ZvShape* shape = nullptr;
    ZvNode* carrier = nullptr;
};
