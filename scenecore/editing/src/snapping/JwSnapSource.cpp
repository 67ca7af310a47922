#include <scenecore/JwLayoutGuide.h>
#include <scenecore/JwSnapSource.h>

SO_NODE_SOURCE(JwSnapSource, SoNode)

void JwSnapSource::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwSnapSource, SoNode, "JwSnapSource");
}

JwSnapSource::JwSnapSource() {
    SO_NODE_CONSTRUCTOR(JwSnapSource);
    SO_NODE_ADD_FIELD(sourceType, (BBOX));
    SO_NODE_ADD_FIELD(snapUsage, (UNKNOWN));
    SO_NODE_ADD_FIELD(pathToSource, (nullptr));
    SO_NODE_ADD_FIELD(pathToPoints, (nullptr));
    SO_NODE_ADD_FIELD(point, (SbVec3f(0, 0, 0)));
    SO_NODE_ADD_FIELD(pointIndex, (-1));
    SO_NODE_ADD_FIELD(pointBasedSnapOrient, (SbRotation::identity()));
    SO_NODE_ADD_FIELD(rot1DAxisKnown, (FALSE));
    SO_NODE_ADD_FIELD(rot1DAxisPoint, (0, 0, 0));
    SO_NODE_ADD_FIELD(rot1DAxisDir, (0, 1, 0));
    SO_NODE_ADD_FIELD(rot1DZeroDialPoint, (1, 0, 0));
    SO_NODE_ADD_FIELD(rot1DDialRadius, (1.0f));
    SO_NODE_ADD_FIELD(rot1DDialMinSizePixels, (75));
    SO_NODE_ADD_FIELD(rot1DDialMaxSizePixels, (75));
    SO_NODE_ADD_FIELD(bboxSnapResult, (FALSE));
    SO_NODE_ADD_FIELD(pointSnapXResult, (FALSE));
    SO_NODE_ADD_FIELD(pointSnapYResult, (FALSE));
    SO_NODE_ADD_FIELD(pointSnapZResult, (FALSE));
    SO_NODE_ADD_FIELD(rot1DAngleResult, (0.0f));
    SO_NODE_ADD_FIELD(rot1DSnapResult, (FALSE));
    SO_NODE_DEFINE_ENUM_VALUE(SourceType, BBOX);
    SO_NODE_DEFINE_ENUM_VALUE(SourceType, POINTS);
    SO_NODE_DEFINE_ENUM_VALUE(SourceType, POINTS_INDEXED);
    SO_NODE_DEFINE_ENUM_VALUE(SnapUsage, UNKNOWN);
    SO_NODE_DEFINE_ENUM_VALUE(SnapUsage, TRANSLATE);
    SO_NODE_DEFINE_ENUM_VALUE(SnapUsage, TRANSLATE_CENTER);
    SO_NODE_DEFINE_ENUM_VALUE(SnapUsage, ROTATE_1D);
    SO_NODE_DEFINE_ENUM_VALUE(SnapUsage, ROTATE_3D);
    SO_NODE_DEFINE_ENUM_VALUE(SnapUsage, SCALE);
    SO_NODE_SET_SF_ENUM_TYPE(sourceType, SourceType);
    SO_NODE_SET_SF_ENUM_TYPE(snapUsage, SnapUsage);
    initResults();
    bboxSnapResult.setDefault(TRUE);
}

JwSnapSource::~JwSnapSource() = default;

void JwSnapSource::setupForSnapping(JwMotionGesture::SnapSourceSpace, const SbRotation&) {
    initResults();
}

void JwSnapSource::initResults() {
    const SbBool nine[9] = {FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE};
    bboxSnapResult.setValues(0, 9, nine);
    for (SoMFBool* result : {&pointSnapXResult, &pointSnapYResult, &pointSnapZResult})
        result->setValue(FALSE);
    rot1DAngleResult.setValue(0.0f);
    rot1DSnapResult.setValue(FALSE);
}

SO_KIT_SOURCE(JwLayoutGuide, JwQuolmDragger)

void JwLayoutGuide::initClass() {
    if (!classTypeId.isBad()) return;
    JwQuolmDragger::initClass();
    SO_KIT_INIT_CLASS(JwLayoutGuide, JwQuolmDragger, "JwLayoutGuide");
}

JwLayoutGuide::JwLayoutGuide() {
    SO_KIT_CONSTRUCTOR(JwLayoutGuide);
    SO_KIT_INIT_INSTANCE();
}

JwLayoutGuide::~JwLayoutGuide() { setSnapSourceToSnapTo(nullptr); }

void JwLayoutGuide::setSnapSourceToSnapTo(JwSnapSource* source) {
    if (source != nullptr) source->ref();
    if (snapSource != nullptr) snapSource->unref();
    snapSource = source;
}
