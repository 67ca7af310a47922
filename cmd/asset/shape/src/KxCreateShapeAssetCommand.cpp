/*
 * Builds the commands that create shape assets. A primitive command's constructor makes its node,
 * gives it dimensions and passes it to setGeometry, which takes the command's reference; the plain
 * command waits for a node from its caller. Once the asset exists, afterExecute copies the node
 * into its property table and adds the surface point of the texture centre when the command
 * supplies one.
 */
#include <framework/KxPropertyTable.h>
#include <scenecore/ZvBox.h>
#include <scenecore/ZvCone.h>
#include <scenecore/ZvCylinder.h>
#include <scenecore/ZvSphere.h>
#include <shape/KxShapeAsset.h>

template <class Derived, class Asset>
void KxShapeCreateCommandBase<Derived, Asset>::setGeometry(ZvNode* node) {
    if (node == geometry) return;
    // The new node is referenced before the old one is released, so a node kept alive only through
    // the old one survives the swap. Null just drops the held node, which is how the destructor
    // lets go of it.
    if (node != nullptr) node->ref();
    if (geometry != nullptr) geometry->unref();
    geometry = node;
}

template <class Derived, class Asset>
void KxShapeCreateCommandBase<Derived, Asset>::afterExecute(Asset* asset, bool) {
    // The run flag is ignored: the fields are written the same way on every call that has an
    // asset.
    if (asset == nullptr) return;
    KxPropertyTable& table = asset->getPropertyTable();
    table.setValue(QbString("geometry"), static_cast<SoNode*>(geometry));
    SbVec3f point;
    // The plain command answers false here, so its asset keeps the value the PROTO gives the
    // field.
    if (texCenterCoord(point)) table.setValue(QbString("texCenterCoord"), point);
}

// The template's members are defined in this source file, so a new primitive command needs its own
// line here or its users will not link.
template class KxShapeCreateCommandBase<KxCreateShapeAssetCommand, KxShapeAsset>;
template class KxShapeCreateCommandBase<KxCreateConeAssetCommand, KxConeAsset>;
template class KxShapeCreateCommandBase<KxCreateCylinderAssetCommand, KxCylinderAsset>;
template class KxShapeCreateCommandBase<KxCreateSphereAssetCommand, KxSphereAsset>;
template class KxShapeCreateCommandBase<KxCreateBoxAssetCommand, KxBoxAsset>;

namespace {
// The primitive commands also answer to the plain shape command's name.
bool isShapeCommandName(const QbString& name) {
    return name == KxCreateShapeAssetCommand::doGetType();
}
}  // namespace

// The geometry starts out null, so a caller has to use setGeometry before running this command if
// the asset is to hold a solid.
KxCreateShapeAssetCommand::KxCreateShapeAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxShapeCreateCommandBase(name, meta, 9, 10) {}

const QbString& KxCreateShapeAssetCommand::doGetType() {
    static const QbString name("KxCreateShapeAssetCommand");
    return name;
}

KxCreateConeAssetCommand::KxCreateConeAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxShapeCreateCommandBase(name, meta, 19, 20) {
    // No reference is taken here; setGeometry below takes the one the destructor gives back.
    auto* cone = new ZvCone;
    cone->height.setValue(1.0f);
    cone->bottomRadius.setValue(0.5f);
    setGeometry(cone);
}
const QbString& KxCreateConeAssetCommand::doGetType() {
    static const QbString name("KxCreateConeAssetCommand");
    return name;
}
bool KxCreateConeAssetCommand::isOfType(const QbString& name) const {
    // The inherited check still accepts the command's own name, while the names of the other
    // primitives are refused.
    return isShapeCommandName(name) || KxShapeCreateCommandBase::isOfType(name);
}
// The side is 0.25 from the axis at half the height.
bool KxCreateConeAssetCommand::texCenterCoord(SbVec3f& point) const {
    // The radius falls evenly from 0.5 at the base to 0 at the tip, so half way up it is 0.5 * 0.5
    // = 0.25; a z of 0.5 would float off the surface.
    point.setValue(0, 0, 0.25f);
    return true;
}

KxCreateCylinderAssetCommand::KxCreateCylinderAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxShapeCreateCommandBase(name, meta, 21, 22) {
    auto* cylinder = new ZvCylinder;
    cylinder->height.setValue(1.0f);
    cylinder->radius.setValue(0.5f);
    setGeometry(cylinder);
}
const QbString& KxCreateCylinderAssetCommand::doGetType() {
    static const QbString name("KxCreateCylinderAssetCommand");
    return name;
}
bool KxCreateCylinderAssetCommand::isOfType(const QbString& name) const {
    return isShapeCommandName(name) || KxShapeCreateCommandBase::isOfType(name);
}
bool KxCreateCylinderAssetCommand::texCenterCoord(SbVec3f& point) const {
    // The radius is the same at every height, so the point on the side facing +z is a full 0.5
    // out.
    point.setValue(0, 0, 0.5f);
    return true;
}

KxCreateSphereAssetCommand::KxCreateSphereAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxShapeCreateCommandBase(name, meta, 25, 26) {
    auto* sphere = new ZvSphere;
    sphere->radius.setValue(0.5f);
    setGeometry(sphere);
}
const QbString& KxCreateSphereAssetCommand::doGetType() {
    static const QbString name("KxCreateSphereAssetCommand");
    return name;
}
bool KxCreateSphereAssetCommand::isOfType(const QbString& name) const {
    return isShapeCommandName(name) || KxShapeCreateCommandBase::isOfType(name);
}
bool KxCreateSphereAssetCommand::texCenterCoord(SbVec3f& point) const {
    point.setValue(0, 0, 0.5f);
    return true;
}

KxCreateBoxAssetCommand::KxCreateBoxAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxShapeCreateCommandBase(name, meta, 23, 24) {
    auto* box = new ZvBox;
    // Edges of 1 put the faces at 0.5 from the centre, which is the z that texCenterCoord returns
    // for the front face.
    box->size.setValue(1, 1, 1);
    setGeometry(box);
}
const QbString& KxCreateBoxAssetCommand::doGetType() {
    static const QbString name("KxCreateBoxAssetCommand");
    return name;
}
bool KxCreateBoxAssetCommand::isOfType(const QbString& name) const {
    return isShapeCommandName(name) || KxShapeCreateCommandBase::isOfType(name);
}
bool KxCreateBoxAssetCommand::texCenterCoord(SbVec3f& point) const {
    point.setValue(0, 0, 0.5f);
    return true;
}
