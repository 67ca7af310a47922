#include <playercore/YpPointSet.h>

#include "GeometryBuild.h"
#include "NodeFieldValues.h"

#include <playercore/YpColor.h>
#include <playercore/YpCoordinate.h>
#include <playercore/YpNodeClass.h>

#include <renderutil/TeskPointSet.h>

const YpNodeClass& YpPointSet::nodeClass() {
    static const YpNodeClass c("YpPointSet", ypNodeClassGuid(0x68), &YpGeometryNode::nodeClass(),
                               {
                                   {"color", kYpSFNode, kYpKindExposedField, nullptr},
                                   {"coord", kYpSFNode, kYpKindExposedField, nullptr},
                               });
    return c;
}

YpNode* YpPointSet::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpPointSet>(block, type, scene);
}

YpNode* createYpPointSet(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpPointSet::create(block, type, scene);
}

YpPointSet::YpPointSet(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGeometryNode(block, type, scene) {}

const YpGuid& YpPointSet::getTypeGuid() const { return nodeClass().getGuid(); }

int YpPointSet::eventInChanged(int fieldIndex) {
    if (fieldIndex == classFieldIndex(kColor))
        notifyChange(kColorChanged);
    else if (fieldIndex == classFieldIndex(kCoord))
        notifyChange(kCoordChanged);
    requestRedraw();
    return 1;
}

void YpPointSet::computeBoundingBox(YpBox3f& box) {
    YpCoordinate* coord = ypNodeAs<YpCoordinate>(nodeField(this, kCoord));
    if (!coord) return;
    const float* points = coord->getValues();
    for (int i = 0; i < coord->getNumValues(); ++i) box.extendBy(points + 3 * i);
}

void YpPointSet::invalidateCache() {
    YpGeometryNode::invalidateCache();
    invalidateChildren({kCoord, kColor});
}

YpGeometryRenderObject* YpPointSet::build(YpRenderAction* action, uint32_t) {
    YpGeometryRenderObject* record = record_ ? record_ : makeRecord(action);
    if (!record->getPointSet()) record->adopt(createRenderObject(action, TESK_POINT_SET));
    TeskPointSet* points = record->getPointSet();
    if (!points) {
        record->kind = YpGeometryRenderObject::kInvalid;
        return record;
    }
    // A child that went away takes its array out of the point set: the
    // array would still point into the old node's list.
    YpCoordinate* coord = ypNodeAs<YpCoordinate>(nodeField(this, kCoord));
    TeskDataArray* coords = coord ? coord->getRenderArray(action) : nullptr;
    points->setCoords(static_cast<TeskCoordArray*>(coords));
    record->points = coords ? coord->getValues() : nullptr;
    record->pointCount = coords ? coord->getNumValues() : 0;
    YpColor* color = ypNodeAs<YpColor>(nodeField(this, kColor));
    points->setColors(
        static_cast<TeskColorArray*>(color ? color->getRenderArray(action) : nullptr));
    record->kind = YpGeometryRenderObject::kPoints;
    return record;
}
