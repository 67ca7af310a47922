/*
 * Draws lines given as a flat list of point indices, with optional colours. It keeps no record of
 * what changed: an event only notifies holders and asks for a redraw, and each build() that has a
 * line set hands over the lists, arrays and flags again. The render record gets the index list and
 * the points as well, filled from the same fields as the line set so that the two agree.
 */
#include <playercore/YpIndexedLineSet.h>

#include "GeometryBuild.h"
#include "NodeFieldValues.h"

#include <playercore/YpColor.h>
#include <playercore/YpCoordinate.h>
#include <playercore/YpNodeClass.h>

#include <renderutil/TeskLineSet.h>

const YpNodeClass& YpIndexedLineSet::nodeClass() {
    static const YpNodeClass c("YpIndexedLineSet", ypNodeClassGuid(0x75),
                               &YpGeometryNode::nodeClass(),
                               {
                                   {"set_colorIndex", kYpMFInt32, kYpKindEventIn, nullptr},
                                   {"set_coordIndex", kYpMFInt32, kYpKindEventIn, nullptr},
                                   {"color", kYpSFNode, kYpKindExposedField, nullptr},
                                   {"coord", kYpSFNode, kYpKindExposedField, nullptr},
                                   {"colorIndex", kYpMFInt32, kYpKindField, nullptr},
                                   {"colorPerVertex", kYpSFBool, kYpKindField, "TRUE"},
                                   {"coordIndex", kYpMFInt32, kYpKindField, nullptr},
                               });
    return c;
}

YpNode* YpIndexedLineSet::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpIndexedLineSet>(block, type, scene);
}

YpNode* createYpIndexedLineSet(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpIndexedLineSet::create(block, type, scene);
}

YpIndexedLineSet::YpIndexedLineSet(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGeometryNode(block, type, scene) {}

const YpGuid& YpIndexedLineSet::getTypeGuid() const { return nodeClass().getGuid(); }

int YpIndexedLineSet::eventInChanged(int fieldIndex) {
    // An index event's value is taken into its field before notifyChange(), so that whoever is
    // told reads the new list. The two node fields have nothing to take over.
    if (fieldIndex == classFieldIndex(kSetColorIndex)) {
        takeEventValue(kSetColorIndex, kColorIndex);
        notifyChange(kColorIndexChanged);
    } else if (fieldIndex == classFieldIndex(kSetCoordIndex)) {
        takeEventValue(kSetCoordIndex, kCoordIndex);
        notifyChange(kCoordIndexChanged);
    } else if (fieldIndex == classFieldIndex(kColor)) {
        notifyChange(kColorChanged);
    } else if (fieldIndex == classFieldIndex(kCoord)) {
        notifyChange(kCoordChanged);
    }
    requestRedraw();
    return 1;
}

void YpIndexedLineSet::computeBoundingBox(YpBox3f& box) {
    YpCoordinate* coord = ypNodeAs<YpCoordinate>(nodeField(this, kCoord));
    YpMFInt32* coordIndex = listField<YpMFInt32>(this, kCoordIndex);
    // A missing coordinate node counts as 0 points and leaves the box untouched.
    const int points = coord ? coord->getNumValues() : 0;
    if (points == 0) return;
    const float* values = coord->getValues();
    const int32_t* index = coordIndex->getValues();
    // An entry that names no point is passed over and does not spoil the rest: with 4 points, the
    // list 0 3 -1 7 measures points 0 and 3.
    for (int i = 0; i < coordIndex->getCount(); ++i)
        if (index[i] >= 0 && index[i] < points) box.extendBy(values + 3 * index[i]);
}

void YpIndexedLineSet::invalidateCache() {
    YpGeometryNode::invalidateCache();
    invalidateChildren({kCoord, kColor});
}

YpGeometryRenderObject* YpIndexedLineSet::build(YpRenderAction* action, uint32_t) {
    YpGeometryRenderObject* record = record_ ? record_ : makeRecord(action);
    // The record is kept between builds, so the line set is created only while the record has
    // none.
    if (!record->getLineSet()) record->adopt(createRenderObject(action, TESK_LINE_SET));
    TeskLineSet* lines = record->getLineSet();
    if (!lines) {
        record->kind = YpGeometryRenderObject::kInvalid;
        return record;
    }
    YpMFInt32* coordIndex = listField<YpMFInt32>(this, kCoordIndex);
    // Record and line set get the same pointer and count; an empty list goes over as null and 0.
    record->indexCount = coordIndex->getCount();
    record->indices = record->indexCount ? coordIndex->getValues() : nullptr;
    lines->setCoordIndex(record->indices, record->indexCount);
    // A child that went away takes its array and list out of the line set:
    // the list may have changed since it was given.
    YpColor* color = ypNodeAs<YpColor>(nodeField(this, kColor));
    // Null without a color node and also when the node gives no array. The colour list follows it:
    // without colours no list is passed.
    TeskDataArray* colors = color ? color->getRenderArray(action) : nullptr;
    YpMFInt32* colorIndex = listField<YpMFInt32>(this, kColorIndex);
    lines->setColors(static_cast<TeskColorArray*>(colors));
    lines->setColorIndex(colors && colorIndex->getCount() ? colorIndex->getValues() : nullptr,
                         colors ? colorIndex->getCount() : 0);
    YpCoordinate* coord = ypNodeAs<YpCoordinate>(nodeField(this, kCoord));
    TeskDataArray* coords = coord ? coord->getRenderArray(action) : nullptr;
    lines->setCoords(static_cast<TeskCoordArray*>(coords));
    // Tests coords and not coord, so the record lists no points that the line set did not get. A
    // non-null coords also means that coord can be used here.
    record->points = coords ? coord->getValues() : nullptr;
    record->pointCount = coords ? coord->getNumValues() : 0;
    lines->setFlags(boolField(this, kColorPerVertex) ? TESK_LINE_COLOR_PER_VERTEX : 0,
                    TESK_LINE_COLOR_PER_VERTEX);
    // Replaces the kInvalid that an earlier failed build may have left.
    record->kind = YpGeometryRenderObject::kLines;
    return record;
}
