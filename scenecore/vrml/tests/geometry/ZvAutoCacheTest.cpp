// Large meshes keep the groups above them from building render caches on
// their own; one step under each limit they do not.
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/ZvCoordinate.h>
#include <scenecore/ZvElevationGrid.h>
#include <scenecore/ZvIndexedFaceSet.h>
#include <scenecore/ZvIndexedLineSet.h>
#include <scenecore/ZvMaterial.h>
#include <scenecore/ZvPointSet.h>

#include "GeometryTestSupport.h"

#include <RenderTestSupport.h>

#include <functional>
#include <vector>

class ZvAutoCacheTest : public GeometrySceneTest {
protected:
    static ZvCoordinate* line(int n) {
        auto* c = new ZvCoordinate;
        c->point.setNum(n);
        for (int i = 0; i < n; ++i) c->point.set1Value(i, SbVec3f(static_cast<float>(i), 0, 0));
        return c;
    }
    // n entries of the run 0 1 2 -1 0 1 2 -1 ...
    static std::vector<int32_t> triples(int n) {
        std::vector<int32_t> v;
        for (int i = 0; i < n; ++i) v.push_back(i % 4 == 3 ? -1 : i % 4);
        return v;
    }
    static ZvElevationGrid* grid(int x, int z) {
        auto* g = new ZvElevationGrid;
        g->xDimension.setValue(x);
        g->zDimension.setValue(z);
        g->height.setNum(x * z);
        for (int i = 0; i < x * z; ++i) g->height.set1Value(i, 0.0f);
        return g;
    }
    static ZvIndexedFaceSet* faceSet(int entries) {
        auto* ifs = new ZvIndexedFaceSet;
        ifs->coord.setValue(line(3));
        setInts(ifs->coordIndex, triples(entries));
        return ifs;
    }
    static ZvIndexedLineSet* lineSet(int entries) {
        auto* ils = new ZvIndexedLineSet;
        ils->coord.setValue(line(3));
        setInts(ils->coordIndex, triples(entries));
        return ils;
    }
    static ZvPointSet* pointSet(int points) {
        auto* ps = new ZvPointSet;
        ps->coord.setValue(line(points));
        return ps;
    }

    struct Drawn {
        int bits;  // what the geometry alone leaves for the groups above it
        size_t blocks;
    };
    Drawn draw(SoNode* geometry) {
        root->addChild(new ZvMaterial);
        root->addChild(new FnNode([](SoGLRenderAction* a) {
            SoGLCacheContextElement::resetAutoCacheBits(a->getState());
        }));
        root->addChild(geometry);
        int bits = -1;
        root->addChild(new FnNode([&bits](SoGLRenderAction* a) {
            bits = SoGLCacheContextElement::resetAutoCacheBits(a->getState());
        }));
        Recording gl;
        SoGLRenderAction render(SbViewportRegion(64, 64));
        render.setCacheContext(uniqueContext());
        render.apply(root);
        return {bits, countLines(gl.take(), "glBegin(")};
    }
};

TEST_F(ZvAutoCacheTest, MeshesAboveTheLimitAskNotToBeCached) {
    struct Case {
        const char* name;
        std::function<SoNode*()> make;
        bool refuses;
    } cases[] = {
        {"grid of 32 by 32 vertices", [] { return grid(32, 32); }, true},
        {"grid of 31 by 32 vertices", [] { return grid(31, 32); }, false},
        {"face set of 1001 index entries", [] { return faceSet(1001); }, true},
        {"face set of 1000 index entries", [] { return faceSet(1000); }, false},
        {"line set of 1001 index entries", [] { return lineSet(1001); }, true},
        {"line set of 1000 index entries", [] { return lineSet(1000); }, false},
        {"point set of 501 points", [] { return pointSet(501); }, true},
        {"point set of 500 points", [] { return pointSet(500); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        const Drawn drawn = draw(c.make());
        EXPECT_GT(drawn.blocks, 0u);
        EXPECT_EQ((drawn.bits & SoGLCacheContextElement::DONT_AUTO_CACHE) != 0, c.refuses);
    }
}
