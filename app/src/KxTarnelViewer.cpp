/*
 * Drives the camera of a scene view from mouse, keys, scroll bars and a context menu, and records
 * view changes as undoable commands. A change opens with recordViewStart(1), which stores the
 * starting state in pending; recordViewStart(0) adds the final state, and endViewChange executes
 * the command or drops it. The view basis (up, right, origin and rotation) is the frame in which
 * pitch and yaw are measured and limited. The tool mode decides what press, move and release do,
 * while scrollTurns decides whether panning and the scroll bars turn the camera or shift it.
 */
#include <app/KxChildFrame.h>
#include <app/KxKeyFilter.h>
#include <app/KxTarnelViewer.h>

#include <basics/QbCompletionTask.h>
#include <framework/KxAsset.h>
#include <framework/KxMetaMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxCmdMgr.h>
#include <managers/KxResourceMgr.h>
#include <managers/KxSelectionMgr.h>
#include <platformui/Cursor.h>
#include <platformui/Frame.h>
#include <platformui/Menu.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SoPerspCamera.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The field of view a new basis has: the single-precision value 0x3E81FB40.
float tarnelBasisFov() {
    // Copying the bytes reads the pattern as a float without breaking the aliasing rules. The
    // value is about 0.254 radians.
    const uint32_t bits = 0x3E81FB40u;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

SbVec3f tarnelUnit(SbVec3f v) {
    v.normalize();
    return v;
}

// The signed angle of the turn from a to b; negative when its axis points
// against `reference`.
float tarnelSignedAngle(const SbVec3f& a, const SbVec3f& b, const SbVec3f& reference) {
    const SbVec3f ua = tarnelUnit(a), ub = tarnelUnit(b);
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN; the clamp prevents that.
    const float angle = std::acos(std::clamp(ua.dot(ub), -1.0f, 1.0f));
    // With reference (0,1,0), the turn from (0,0,1) to (1,0,0) has the cross product (0,1,0) and
    // gives +pi/2; the reverse turn gives -pi/2.
    return ua.cross(ub).dot(reference) < 0 ? -angle : angle;
}

// The cursor the last tool asked for, and its module: one for the program.
int tarnelPrimaryCursor = 0;
std::string& tarnelCursorModule() {
    static std::string module;
    return module;
}

void tarnelMenuEntries(const std::vector<plat::ui::MenuItem>& items,
                       const plat::ui::MainWindow& frame,
                       std::vector<KxTarnelViewer::MenuEntry>& out) {
    for (const plat::ui::MenuItem& item : items) {
        // A nested popup is flattened: its items join the list in place and its own caption is
        // dropped.
        if (item.kind == plat::ui::MenuItem::Popup) {
            tarnelMenuEntries(item.items, frame, out);
            continue;
        }
        KxTarnelViewer::MenuEntry entry;
        entry.separator = item.kind == plat::ui::MenuItem::Separator;
        entry.id = item.id;
        entry.text = item.text;
        if (!entry.separator) {
            // Disabled unless someone along the route handles or updates it.
            const plat::ui::CommandState state = frame.commandState(item.id);
            entry.enabled = state.enabled();
            entry.checked = state.checked();
        }
        out.push_back(std::move(entry));
    }
}

}  // namespace

KxTarnelViewer::KxTarnelViewer(KxViewerDocument* d, bool turns)
    : doc(d), basisFieldOfView(tarnelBasisFov()), scrollTurns(turns) {
    disableMode = true;
    createScrollBars();
}

KxTarnelViewer::~KxTarnelViewer() = default;

// ---- camera ----

SbVec3f& KxTarnelViewer::getViewDirection(SbVec3f& out) const {
    // An Open Inventor camera looks along its local -z, so turning that axis by the orientation
    // gives the view direction in the world. Without a camera the unturned axis is the answer.
    out.setValue(0, 0, -1);
    if (getCamera() != nullptr) getCamera()->orientation.getValue().multVec(SbVec3f(0, 0, -1), out);
    return out;
}

SbVec3f& KxTarnelViewer::getCameraPosition(SbVec3f& out) const {
    out = getCamera() != nullptr ? getCamera()->position.getValue() : SbVec3f(0, 0, 5);
    return out;
}

SbVec3f& KxTarnelViewer::getUpVector(SbVec3f& out) const {
    out.setValue(0, 1, 0);
    if (getCamera() != nullptr) getCamera()->orientation.getValue().multVec(SbVec3f(0, 1, 0), out);
    return out;
}

SbRotation& KxTarnelViewer::getCameraOrientation(SbRotation& out) const {
    out = getCamera() != nullptr ? getCamera()->orientation.getValue() : SbRotation::identity();
    return out;
}

float KxTarnelViewer::getFocalDistance() const {
    return getCamera() != nullptr ? getCamera()->focalDistance.getValue()
                                  : getDefaultViewDistance();
}

float KxTarnelViewer::getFieldOfView() const {
    return getCamera() != nullptr ? getCamera()->heightAngle.getValue() : basisFieldOfView;
}

// Takes the z coordinate of the default viewpoint as a distance, so it counts from the plane z =
// 0. applyViewBasis uses it as the camera's distance from the basis origin.
float KxTarnelViewer::getPageViewDistance() const {
    SbVec3f position;
    SbRotation orientation;
    float fov = 0;
    if (doc != nullptr && doc->getDefaultViewpoint(position, orientation, fov)) return position[2];
    return getDefaultViewDistance();
}

void KxTarnelViewer::setFieldOfView(float fieldOfView) {
    if (getCamera() == nullptr) return;
    getCamera()->heightAngle.setValue(fieldOfView);
    scheduleRedraw();
    // Assets sized to the view follow the zoom.
    if (KxMetaMgr* meta = metaMgr())
        if (auto* assets = dynamic_cast<KxAssetMgr*>(meta->getAssetMgr()))
            assets->invokeCameraChangedCallbacks();
}

// Both points are fractions of the window size, not pixels. The result turns the world direction
// seen at `from` onto the one seen at `to`.
SbRotation KxTarnelViewer::rayTurn(const SbVec2f& from, const SbVec2f& to) const {
    return SbRotation(projectPointToLine(from).getDirection(),
                      projectPointToLine(to).getDirection());
}

void KxTarnelViewer::zoomStepAtPoint() {
    if (getCamera() == nullptr || doc == nullptr) return;
    // Read before the zoom, since a new field of view moves the orbit centre on the screen.
    const SbVec2f s = projectToScreen(orbitCenter);
    int i = doc->getZoomIndex(getFieldOfView());
    i += altAtPress ? 1 : -1;
    setFieldOfView(doc->getZoomFieldOfView(i));
    SbVec3f position;
    getCameraPosition(position);
    const SbVec3f toCentre = orbitCenter - position;
    // With the camera right on the centre there is no direction to turn to, so the zoom alone
    // stands.
    if (toCentre.length() == 0) return;
    SbRotation o;
    getCameraOrientation(o);
    // Turns the ray now seen at s back onto the orbit centre, so the clicked point keeps its place
    // in the window. The right-hand factor applies last, which makes this a turn in world space.
    setCameraOrientation(o * SbRotation(projectPointToLine(s).getDirection(), toCentre));
}

void KxTarnelViewer::zoomToRect(const int rect[4]) {
    if (getCamera() == nullptr) return;
    const SbVec2s size = getSize();
    const int w = rect[2] - rect[0], h = rect[3] - rect[1];
    const float fx = w < 1 ? 1.0f : float(w) / float(size[0]);
    const float fy = h < 1 ? 1.0f : float(h) / float(size[1]);
    // The larger fraction wins, so the whole rectangle fits. In a window of 800 by 600 a rectangle
    // of 200 by 75 gives 0.25 and 0.125, hence 0.25. A side under one pixel counts as 1, which
    // leaves the scale as it is.
    const float f = std::max(fx, fy);
    // centerOnPoint brings what lies under pressPoint to its target, so the middle of the
    // rectangle has to be put there first.
    pressPoint.setValue(short((rect[0] + rect[2]) * 0.5), short((rect[1] + rect[3]) * 0.5));
    centerOnPoint(SbVec2s(short(size[0] * 0.5), short(size[1] * 0.5)));
    scaleHeight(f);
    setFieldOfView(doc != nullptr ? doc->snapFieldOfView(getFieldOfView()) : getFieldOfView());
}

// Turns the camera so that what lay under pressPoint comes to lie under target, both in pixels.
// The result builds on the orientation stored at the start of the change, so nothing happens
// unless a change is open.
void KxTarnelViewer::centerOnPoint(const SbVec2s& target) {
    if (pending == nullptr || getCamera() == nullptr) return;
    const SbRotation q0 = pending->GetOrientation(KxSetViewCmd::BEFORE);
    const float w = getSize()[0], h = getSize()[1];
    getCamera()->aspectRatio.setValue(w / h);
    // The turn runs from the target's ray to the pressed one because the camera must turn against
    // the way the scene is to move. Holding the other coordinate at 0.5 splits it into a
    // horizontal and a vertical turn.
    const SbRotation rh = rayTurn(SbVec2f(target[0] / w, 0.5f), SbVec2f(pressPoint[0] / w, 0.5f));
    const SbRotation rv = rayTurn(SbVec2f(0.5f, target[1] / h), SbVec2f(0.5f, pressPoint[1] / h));
    setCameraOrientation(q0 * rh * rv);
    float pitch = 0, yaw = 0;
    getViewAngles(pitch, yaw);
    // Within the limits the computed orientation stands; past them it is rebuilt from the clamped
    // angles.
    if (std::fabs(pitch) > kMaxTurn || std::fabs(yaw) > kMaxTurn)
        setOrientationFromAngles(std::clamp(pitch, -kMaxTurn, kMaxTurn),
                                 std::clamp(yaw, -kMaxTurn, kMaxTurn));
    levelCamera();
}

void KxTarnelViewer::setCameraPosition(const SbVec3f& position) {
    if (getCamera() == nullptr) return;
    getCamera()->position.setValue(position);
    scheduleRedraw();
}

void KxTarnelViewer::setCameraOrientation(const SbRotation& orientation) {
    if (getCamera() == nullptr) return;
    getCamera()->orientation.setValue(orientation);
    scheduleRedraw();
}

void KxTarnelViewer::setCamera(const SbVec3f& position, const SbRotation& orientation,
                               float focalDistance, float fieldOfView) {
    if (getCamera() == nullptr) return;
    getCamera()->position.setValue(position);
    getCamera()->orientation.setValue(orientation);
    getCamera()->focalDistance.setValue(focalDistance);
    getCamera()->heightAngle.setValue(fieldOfView);
    scheduleRedraw();
    updateScrollThumbs();
    restoreMode();
}

void KxTarnelViewer::resetToPageViewpoint() {
    if (getCamera() == nullptr || doc == nullptr) return;
    SbVec3f position;
    SbRotation orientation;
    float fov = 0;
    if (doc->getDefaultViewpoint(position, orientation, fov))
        setCameraFromViewpoint(&position, &orientation, &fov);
    else
        setCameraFromViewpoint(nullptr, nullptr, nullptr);
    // Whatever field of view the viewpoint or viewAll left is replaced by the document's zoom
    // entry 8.
    setFieldOfView(doc->getZoomFieldOfView(8));
}

// Takes the roll out of the camera. Returns false, with the camera untouched, when there is none
// to level or when the view runs along basisUp.
bool KxTarnelViewer::levelCamera() {
    if (getCamera() == nullptr) return false;
    SbVec3f up, dir;
    getUpVector(up);
    getViewDirection(dir);
    // The basis up projected onto the image plane; looking along it leaves
    // the roll alone.
    const SbVec3f projected = basisUp - dir * basisUp.dot(dir);
    if (projected.length() < 1e-6f) return false;
    SbRotation o;
    getCameraOrientation(o);
    // Both vectors are at right angles to the view direction, so the turn between them runs about
    // that direction and changes the roll, not what the camera looks at.
    setCameraOrientation(o * SbRotation(up, projected));
    return true;
}

void KxTarnelViewer::getViewAngles(float& pitch, float& yaw) const {
    // n points from the scene back towards the viewer: right (1,0,0) and up (0,1,0) give (0,0,1).
    // The view direction is negated below so that it can be compared with n.
    const SbVec3f n = basisRight.cross(basisUp);
    SbVec3f dir;
    getViewDirection(dir);
    const SbVec3f a = -dir;
    // Removing the part along basisUp leaves the horizontal direction, whose angle from n is the
    // yaw. When the camera looks along basisUp nothing is left and the yaw counts as 0.
    const SbVec3f h = a - basisUp * a.dot(basisUp);
    yaw = h.length() < 1e-6f ? 0.0f : tarnelSignedAngle(n, h, basisUp);
    // With the yaw taken back out, the direction lies in the plane of n and basisUp, where its
    // angle from n is the pitch.
    SbVec3f unturned;
    SbRotation(basisUp, yaw).inverse().multVec(a, unturned);
    pitch = tarnelSignedAngle(n, unturned, basisRight);
}

void KxTarnelViewer::setOrientationFromAngles(float pitch, float yaw) {
    // The left factor applies first: z is turned onto the basis normal, then pitched about
    // basisRight, then yawed about basisUp. Pitch has to come before yaw, because a yaw would
    // carry the camera away from the axis that basisRight describes. getViewAngles undoes the
    // turns in the reverse order.
    setCameraOrientation(basisRotation * SbRotation(basisRight, pitch) * SbRotation(basisUp, yaw));
}

void KxTarnelViewer::resetToFrontView() {
    recordViewStart(1);
    resetToPageViewpoint();
    recordViewStart(0);
    endViewChange(false);
    // Comes after the reset because the basis takes over the field of view the reset has just set.
    // It is recorded as a change of its own, separate from the one ended above.
    setViewBasis(SbVec3f(0, 1, 0), SbVec3f(0, 0, -1), SbVec3f(0, 0, 0), getFieldOfView(), 2);
}

void KxTarnelViewer::setCameraFromViewpoint(const SbVec3f* position, const SbRotation* orientation,
                                            const float* fieldOfView) {
    SoPerspectiveCamera* camera = getCamera();
    if (camera == nullptr) return;
    const int type = getViewerType();
    // Viewer types other than 0, 1 and 2 take no viewpoint and just fit the scene into the view.
    if (type < 0 || type > 2) {
        viewAll(1.0f);
        return;
    }
    // All three values are needed; if one is null the camera starts from a fixed pose instead.
    if (position != nullptr && orientation != nullptr && fieldOfView != nullptr) {
        camera->position.setValue(*position);
        camera->orientation.setValue(*orientation);
        camera->heightAngle.setValue(*fieldOfView);
        if (type != 0) checkForCameraUpConstrain();
        updateCameraFocalPoint(nullptr, nullptr);
    } else {
        // A known start for viewAll: an unturned camera looking along -z with a field of view of
        // pi/4, or 45 degrees.
        camera->position.setValue(0, 0, 1);
        camera->orientation.setValue(SbRotation::identity());
        camera->focalDistance.setValue(5);
        camera->heightAngle.setValue(float(M_PI / 4));
        viewAll(1.0f);
    }
    scheduleRedraw();
}

// ---- view basis ----

void KxTarnelViewer::setViewBasis(const SbVec3f& up, const SbVec3f& direction,
                                  const SbVec3f& origin, float fieldOfView, int id) {
    // The first call opens the command and the basis is added to the same one, so undo brings back
    // camera and basis together. The pair is repeated after the change to store the final state.
    recordViewStart(1);
    recordBasisStart(1);
    applyViewBasis(up, direction, origin, fieldOfView, id);
    recordViewStart(0);
    recordBasisStart(0);
    endViewChange(false);
}

void KxTarnelViewer::applyViewBasis(const SbVec3f& up, const SbVec3f& direction,
                                    const SbVec3f& origin, float fieldOfView, int id) {
    // The cross product gives the viewer's right: direction (0,0,-1) and up (0,1,0) make (1,0,0).
    const SbVec3f right = direction.cross(up);
    basisUp = up;
    basisRight = right;
    basisOrigin = origin;
    basisId = id;
    const SbVec3f n = tarnelUnit(right.cross(up));
    // Turning +z onto n makes the camera, which looks along its own -z, look against n. Placed at
    // origin + n times the distance, it therefore faces the basis origin.
    basisRotation = SbRotation(SbVec3f(0, 0, 1), n);
    setCameraOrientation(basisRotation);
    setCameraPosition(origin + n * getPageViewDistance());
    // The basis keeps the value that was asked for, while the camera gets the one the document
    // snaps it to.
    basisFieldOfView = fieldOfView;
    setFieldOfView(doc != nullptr ? doc->snapFieldOfView(fieldOfView) : fieldOfView);
    // Turning z onto n settles the direction but not the roll, which is taken out here.
    levelCamera();
    updateScrollThumbs();
}

void KxTarnelViewer::getViewBasis(SbVec3f& up, SbVec3f& direction, SbVec3f& origin,
                                  float& fieldOfView, int& id) const {
    up = tarnelUnit(basisUp);
    // The direction is not stored but rebuilt from the other two axes: up (0,1,0) and right
    // (1,0,0) give (0,0,-1).
    direction = tarnelUnit(basisUp.cross(basisRight));
    origin = basisOrigin;
    fieldOfView = basisFieldOfView;
    id = basisId;
}

void KxTarnelViewer::reapplyViewBasis() {
    recordViewStart(1);
    const float fov = doc != nullptr ? doc->getZoomFieldOfView(8) : basisFieldOfView;
    applyViewBasis(basisUp, basisUp.cross(basisRight), basisOrigin, fov, basisId);
    recordViewStart(0);
    endViewChange(false);
}

// ---- view changes ----

bool KxTarnelViewer::openViewChange(int which) {
    // A change opens at its start and not at its end: with which at 0 and nothing pending, the
    // recorders do nothing. A command that is already open is used again.
    if (pending == nullptr && which != 0)
        pending = std::make_unique<KxSetViewCmd>(
            QbString("ViewChange"), doc != nullptr ? doc->getMetaMgr() : nullptr, this);
    return pending != nullptr;
}

// Changes the focal distance without notifying those who watch the camera, then puts the former
// notify flag back. The camera must exist; callers check that first.
void KxTarnelViewer::setFocalQuietly(float distance) {
    const SbBool was = getCamera()->enableNotify(FALSE);
    getCamera()->focalDistance.setValue(distance);
    getCamera()->enableNotify(was);
}

// Serves both ends of a change in spite of its name: 1 stores the state before it, 0 the state
// after it.
void KxTarnelViewer::recordViewStart(int which) {
    if (!openViewChange(which)) return;
    SbVec3f position;
    SbRotation orientation;
    getCameraPosition(position);
    getCameraOrientation(orientation);
    pending->SetViewParameters(which, position, orientation, getFocalDistance(), getFieldOfView());
    float fov = 0;
    // The locals are reused here for the document's default viewpoint; the camera's own values
    // have been stored above.
    if (doc != nullptr && doc->getDefaultViewpoint(position, orientation, fov))
        pending->setViewpointParameters(which, position, fov);
}

void KxTarnelViewer::recordBasisStart(int which) {
    if (!openViewChange(which)) return;
    pending->basis = true;
    pending->setUpVector(which, basisUp);
    pending->setOrigin(which, basisOrigin);
    pending->setBasisID(which, basisId);
    SbVec3f dir;
    pending->setViewDirection(which, getViewDirection(dir));
    pending->setBasisFOV(which, basisFieldOfView);
}

void KxTarnelViewer::endViewChange(bool chained) {
    if (pending == nullptr) return;
    pending->setChained(chained);
    KxCmdMgr* cmds = doc != nullptr ? doc->getCmdMgr() : nullptr;
    // release() gives the command away to execute, after which the reset below has nothing to
    // delete. A command that changed nothing, or has no manager to go to, is deleted by that
    // reset.
    if (pending->ViewChanged() && cmds != nullptr)
        cmds->execute(pending.release(), QbCompletionTask::theNullTask);
    pending.reset();
}

// Puts a stored state back without recording it, so a restore opens no change of its own. Without
// withBasis the frame for pitch and yaw stays as it is.
void KxTarnelViewer::restoreViewState(const KxViewState& state, bool withBasis) {
    if (getCamera() == nullptr) return;
    if (withBasis) {
        basisUp = state.up;
        basisRight = state.viewDirection.cross(state.up);
        basisOrigin = state.origin;
        basisId = state.basisId;
        basisFieldOfView = state.basisFieldOfView;
        basisRotation = SbRotation(SbVec3f(0, 0, 1), tarnelUnit(basisRight.cross(basisUp)));
    }
    getCamera()->position.setValue(state.position);
    getCamera()->orientation.setValue(state.orientation);
    getCamera()->focalDistance.setValue(state.focalDistance);
    getCamera()->heightAngle.setValue(state.fieldOfView);
    updateScrollThumbs();
    scheduleRedraw();
}

// ---- tool modes, gestures and keys ----

void KxTarnelViewer::setMode(int m, int cursor, const std::string& module, int altCursor) {
    mode = m;
    // MODE_ZOOM is not passed on to the base viewer, because the pointer handlers here carry it
    // out themselves.
    if (mode != MODE_ZOOM) setViewerMode(mode);
    tarnelPrimaryCursor = cursor;
    tarnelCursorModule() = module;
    altCursorId = altCursor;
    setCursor(cursor, module);
}

int KxTarnelViewer::getPrimaryCursorId() { return tarnelPrimaryCursor; }
const std::string& KxTarnelViewer::getCursorModule() { return tarnelCursorModule(); }

// ---- cursors ----

KxTarnelViewer::CachedCursor& KxTarnelViewer::loadCursor(int id, const std::string& module) {
    // The returned reference points into cursors and holds until the next load, which may move the
    // entries or overwrite the last one. An entry whose cursor failed to load is kept as well, so
    // it is not loaded again while it stays cached.
    CachedCursor entry{id, module, nullptr};
    if (id == 0)
        entry.cursor = plat::ui::Cursor::arrow();
    else
        entry.cursor = plat::ui::Cursor::load(module.empty() ? "tarnel" : module, id);
    // A full cache gives its last place to the newcomer.
    if (int(cursors.size()) >= kCursorCacheSize) {
        cursors.back() = std::move(entry);
        return cursors.back();
    }
    cursors.push_back(std::move(entry));
    return cursors.back();
}

void KxTarnelViewer::setCursor(int id, const std::string& module) {
    auto found = std::find_if(cursors.begin(), cursors.end(), [&](const CachedCursor& c) {
        return c.id == id && c.module == module;
    });
    CachedCursor& entry = found != cursors.end() ? *found : loadCursor(id, module);
    cursorId = id;
    // A cursor that could not be loaded leaves the shown one alone.
    if (entry.cursor != nullptr) Window::setCursor(entry.cursor);
}

std::vector<std::pair<int, std::string>> KxTarnelViewer::cachedCursors() const {
    std::vector<std::pair<int, std::string>> out;
    for (const CachedCursor& c : cursors) out.emplace_back(c.id, c.module);
    return out;
}

// ---- context menu ----

int KxTarnelViewer::contextMenuId() const {
    KxMetaMgr* meta = metaMgr();
    auto* selection =
        meta != nullptr ? dynamic_cast<KxSelectionMgr*>(meta->getSelectionMgr()) : nullptr;
    if (selection == nullptr || !selection->lastChangeWasContinuable()) return 0;
    KxElementType type;
    if (selection->checkSelectionType(&type) && type.isDerivedFrom(KxAsset::getClassTypeId())) {
        auto* first = dynamic_cast<KxAsset*>(selection->getSelectedElement(0));
        return first != nullptr && first->hasPlanarFeedback() ? 105 : 111;
    }
    // For a selection not made up of assets the count decides: none or one gives 115, two or more
    // give 112.
    return selection->numSelectedElems() > 1 ? 112 : 115;
}

std::vector<KxTarnelViewer::MenuEntry> KxTarnelViewer::contextMenuEntries(
    int menuId, const plat::ui::MainWindow& frame) {
    std::vector<MenuEntry> entries;
    const plat::ui::MenuItem* menu = KxResourceMgr::LoadMenuA(QbString("tarnel"), unsigned(menuId));
    if (menu == nullptr) return entries;
    // The entries come from the first popup of the resource; the break leaves later ones out.
    for (const plat::ui::MenuItem& item : menu->items)
        if (item.kind == plat::ui::MenuItem::Popup) {
            tarnelMenuEntries(item.items, frame, entries);
            break;
        }
    return entries;
}

void KxTarnelViewer::onContextMenu(plat::ui::Point screen) {
    const int menuId = contextMenuId();
    auto* frame = dynamic_cast<plat::ui::MainWindow*>(topLevel());
    if (menuId == 0 || frame == nullptr) return;
    plat::ui::Menu menu;
    std::vector<MenuEntry> entries = contextMenuEntries(menuId, *frame);
    for (const MenuEntry& e : entries) {
        if (e.separator)
            menu.appendSeparator();
        else
            menu.append(e.id, e.text, e.checked != 0);
    }
    if (menu.empty()) return;
    // The point in this window's pixels.
    plat::ui::Point at = screen;
    // The loop takes off the offset of this window and of its parents in turn. With offsets of 20,
    // 30 and 100, a screen x of 500 becomes 350.
    for (const plat::ui::Window* w = this; w != nullptr; w = w->parent()) {
        at.x -= w->rect().left;
        at.y -= w->rect().top;
    }
    const int chosen = menu.trackAbove(*this, at);
    if (chosen == 0 || frame->router() == nullptr) return;
    // A greyed item does nothing even when chosen.
    for (const MenuEntry& e : entries)
        if (e.id == chosen && e.enabled) {
            frame->router()->route(chosen);
            return;
        }
}

void KxTarnelViewer::restoreMode() {
    // Zoom was never handed to setViewerMode, so there is nothing to put back for it.
    if (mode == MODE_ZOOM) return;
    if (mode == MODE_LOOK || mode == MODE_PAN) {
        setViewerMode(mode);
        return;
    }
    setViewerType(0);
    setViewerMode(0);
}

void KxTarnelViewer::pickOrbitCenter(const SbVec2s& point) {
    if (getCamera() == nullptr) return;
    SbVec3f centre;
    // When the pick finds nothing, the pointer's ray is met with the plane through the world
    // origin that faces the camera. If they do not meet either, the origin itself becomes the
    // centre.
    if (!pickPoint(point, 5.0f, centre)) {
        const SbVec2s size = getSize();
        const SbLine ray =
            projectPointToLine(SbVec2f(float(point[0]) / size[0], float(point[1]) / size[1]));
        SbVec3f dir;
        getViewDirection(dir);
        if (!SbPlane(dir, SbVec3f(0, 0, 0)).intersect(ray, centre)) centre = SbVec3f(0, 0, 0);
    }
    SbVec3f position, dir;
    getCameraPosition(position);
    getViewDirection(dir);
    // This is the depth along the view, not the straight distance: from (0,0,0) looking along -z,
    // a centre at (3,0,-4) gives 4 and not 5.
    setFocalQuietly((centre - position).dot(dir));
    orbitCenter = centre;
    pressPoint = point;
}

void KxTarnelViewer::buttonPress(const SbVec2s& point, bool alt) {
    if (mode == MODE_NONE || getCamera() == nullptr) return;
    buttonDown = true;
    altAtPress = alt;
    lastPoint = point;
    // Saved before pickOrbitCenter overwrites the focal distance; buttonRelease puts it back.
    savedFocalDistance = getFocalDistance();
    pickOrbitCenter(point);
    recordViewStart(1);
    // Has to follow pickOrbitCenter, which sets pressPoint to the raw pixel that is converted
    // here.
    if (mode == MODE_PAN && scrollTurns) mapPressPointToBasis();
}

void KxTarnelViewer::mapPressPointToBasis() {
    // Replaces pressPoint with the pixel at which the pressed direction would appear if the camera
    // had the basis orientation. pointerMove measures the turning pan from that orientation.
    const SbVec2s size = getSize();
    const SbLine ray =
        projectPointToLine(SbVec2f(float(pressPoint[0]) / size[0], float(pressPoint[1]) / size[1]));
    SbRotation o;
    getCameraOrientation(o);
    // The ray above was taken with the real orientation. The basis orientation is set just long
    // enough to project a point of that ray, and the real one returns at the end.
    getCamera()->orientation.setValue(basisRotation);
    const SbVec2f at = projectToScreen(ray.getPosition() + ray.getDirection());
    pressPoint.setValue(short(at[0] * size[0]), short(at[1] * size[1]));
    getCamera()->orientation.setValue(o);
}

void KxTarnelViewer::pointerMove(const SbVec2s& point) {
    if (!buttonDown || getCamera() == nullptr) return;
    if (mode == MODE_ZOOM) {
        // With Alt the press point follows the pointer, so no rectangle opens and the zoom step
        // happens where the button is released.
        if (altAtPress) pressPoint = point;
        lastPoint = point;
        return;
    }
    if (mode == MODE_LOOK && pending != nullptr) {
        // Each move starts again from the stored state, so the turn depends on the whole distance
        // from the press and rounding does not build up.
        restoreViewState(pending->getState(KxSetViewCmd::BEFORE), false);
        SbRotation q;
        getCameraOrientation(q);
        // Onto the line through the orbit centre along the view: the turn is
        // then about the centre, and the sideways offset is put back after.
        SbVec3f position, dir;
        getCameraPosition(position);
        getViewDirection(dir);
        const SbVec3f toCentre = orbitCenter - position;
        const SbVec3f sideways = toCentre - dir * toCentre.dot(dir);
        // For a camera at (0,0,0) looking along -z and a centre at (3,0,-4), sideways is (3,0,0)
        // and the depth is 4. The camera moves to (3,0,0), with the centre straight ahead at its
        // focal distance.
        getCamera()->position.setValue(position + sideways);
        getCamera()->focalDistance.setValue(toCentre.dot(dir));
        const SbVec3f v = sideways;
        const SbVec2s size = getSize();
        getCamera()->aspectRatio.setValue(float(size[0]) / float(size[1]));
        // A drag of 100 pixels turns by 0.5 radians.
        const SbRotation ry(SbVec3f(0, 1, 0), (point[0] - pressPoint[0]) * 0.005f);
        const SbRotation rx(SbVec3f(1, 0, 0), (pressPoint[1] - point[1]) * 0.005f);
        rotateCamera((rx * ry).inverse(), true);
        levelCamera();
        SbRotation now;
        getCameraOrientation(now);
        SbVec3f axis;
        float angle = 0;
        q.getValue(axis, angle);
        // d is the turn from the old orientation to the new one. When q has almost no angle it is
        // close to the identity, and so is its inverse, so q serves as it is.
        const SbRotation d = (std::fabs(angle) <= 0.00001f ? q : q.inverse()) * now;
        SbVec3f turned;
        d.multVec(v, turned);
        getCameraPosition(position);
        // The offset is turned along with the camera before it is taken off, so the centre sits as
        // far from the middle of the view as it did at the press.
        setCameraPosition(position - turned);
        lastPoint = point;
        return;
    }
    if (mode == MODE_PAN && scrollTurns) {
        // Turns about the camera's own position, within the basis's limits.
        if (pending == nullptr) return;
        const KxViewState before = pending->getState(KxSetViewCmd::BEFORE);
        // centerOnPoint builds on the stored orientation, and pressPoint was mapped to the basis,
        // so the basis orientation stands in for the call. The real start is stored again
        // afterwards, or undo would go back to the basis instead.
        pending->SetViewParameters(KxSetViewCmd::BEFORE, before.position, basisRotation,
                                   before.focalDistance, before.fieldOfView);
        centerOnPoint(point);
        pending->SetViewParameters(KxSetViewCmd::BEFORE, before.position, before.orientation,
                                   before.focalDistance, before.fieldOfView);
        lastPoint = point;
        return;
    }
    if (mode == MODE_PAN) {
        const SbVec2s size = getSize();
        // Unlike the look, this pan goes step by step from the last point, so lastPoint has to
        // move along with it.
        setLocator(SbVec2f(float(lastPoint[0]) / size[0], float(lastPoint[1]) / size[1]));
        panCamera(SbVec2f(float(point[0]) / size[0], float(point[1]) / size[1]));
        lastPoint = point;
    }
}

void KxTarnelViewer::buttonRelease(const SbVec2s& point, bool altNow) {
    if (!buttonDown) return;
    // Cleared before the Alt handling below, since sendKeyDown switches to the Alt cursor when no
    // button is down.
    buttonDown = false;
    if (mode == MODE_ZOOM) {
        const int rect[4] = {
            std::min(pressPoint[0], lastPoint[0]), std::min(pressPoint[1], lastPoint[1]),
            std::max(pressPoint[0], lastPoint[0]), std::max(pressPoint[1], lastPoint[1])};
        // Up to 4 pixels both ways counts as a click and zooms by one step: 3 by 4 is a click, 3
        // by 5 a rectangle.
        if (altAtPress || (rect[2] - rect[0] <= 4 && rect[3] - rect[1] <= 4)) {
            // The centre is picked anew because with Alt the press point has moved since the
            // button went down.
            pickOrbitCenter(pressPoint);
            zoomStepAtPoint();
        } else {
            zoomToRect(rect);
        }
        // The cursor follows Alt as it is now; the captions show the new zoom.
        altAtPress = altNow;
        altNow ? sendKeyDown(kKeyAlt) : sendKeyUp(kKeyAlt);
        for (plat::ui::Window* w = parent(); w != nullptr; w = w->parent())
            if (auto* frame = dynamic_cast<KxChildFrame*>(w)) {
                frame->onUpdateFrameTitle();
                break;
            }
    }
    // Undoes the focal distance set by pickOrbitCenter before the final state is recorded, so the
    // temporary value does not end up in it.
    if (getCamera() != nullptr) setFocalQuietly(savedFocalDistance);
    if (mode == MODE_LOOK) {
        // A look only shows: the camera goes back and no undo step is left.
        if (pending != nullptr) pending->doUnexecute();
        pending.reset();
    } else {
        recordViewStart(0);
        endViewChange(false);
        updateScrollThumbs();
    }
    if (doc != nullptr) doc->keyUp(0);
}

// True means the key is used up here, even when nothing visible happens, as with Escape.
bool KxTarnelViewer::sendKeyDown(int key) {
    switch (key) {
        case kKeyAlt:
            if (altCursorId != 0 && !buttonDown) setCursor(altCursorId, tarnelCursorModule());
            return true;
        // Ctrl belongs to the camera gesture while a tool mode is on.
        case kKeyControl: return isToolModeActive();
        case kKeyBack:
        case kKeyDelete:
            if (doc != nullptr) doc->doCommand(DELETE_COMMAND);
            return true;
        case kKeyEscape: return true;
        case kKeyF11: toggleScrollTurns(); return true;
        default: return false;
    }
}

// The delete command went with the key down; sending it again here would
// delete the next selection as well.
bool KxTarnelViewer::sendKeyUp(int key) {
    switch (key) {
        case kKeyAlt:
            if (altCursorId != 0) setCursor(tarnelPrimaryCursor, tarnelCursorModule());
            return true;
        case kKeyBack:
        case kKeyDelete:
        case kKeyEscape: return true;
        default: return false;
    }
}

int KxTarnelViewer::virtualKeyOf(const plat::ui::KeyEvent& event) {
    using plat::ui::Key;
    switch (event.key) {
        case Key::Back: return kKeyBack;
        case Key::Delete: return kKeyDelete;
        case Key::Escape: return kKeyEscape;
        case Key::F10: return kKeyF10;
        case Key::F11: return kKeyF11;
        case Key::None:
            // A modifier pressed alone arrives without a key code, so it is told by its flag. Ctrl
            // is tested first and wins over Alt.
            if (event.mods.ctrl) return kKeyControl;
            // Alt's own release comes without the flag it just dropped.
            return event.mods.alt || event.kind == plat::ui::KeyEvent::Up ? kKeyAlt : 0;
        default: return 0;
    }
}

bool KxTarnelViewer::preTranslateKey(const plat::ui::KeyEvent& event) {
    return KxKeyFilter::filter(event);
}

bool KxTarnelViewer::onKey(const plat::ui::KeyEvent& event) {
    // Below, whatever is not Down is treated as a key up, so character events must be turned away
    // first.
    if (event.kind == plat::ui::KeyEvent::Char) return false;
    // The scene is asked first; a key it takes does not reach the viewer's own commands.
    if (sceneEvent(nullptr, &event)) {
        scheduleRedraw();
        return true;
    }
    const int key = virtualKeyOf(event);
    if (key == 0) return false;
    return event.kind == plat::ui::KeyEvent::Down ? sendKeyDown(key) : sendKeyUp(key);
}

void KxTarnelViewer::toggleScrollTurns() {
    scrollTurns = !scrollTurns;
    resetToPageViewpoint();
    // The thumbs stand for angles in one setting and for a position in the other, so they are
    // worked out again once the flag and the camera have changed.
    updateScrollThumbs();
    scheduleRedraw();
}

void KxTarnelViewer::resize(int width, int height) {
    // A side of at least 1 keeps the later divisions by the window size from dividing by zero.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Must be read before setSize replaces it, as the scale is worked out from it below.
    const SbVec2s old = getSize();
    hasClientSize = true;
    setSize(SbVec2s(short(width), short(height)));
    // The first real size keeps the scale too: a view set up before its
    // window was sized would otherwise open hundreds of times too close.
    if (getCamera() == nullptr) return;
    // d is the distance in pixels from the eye to the image plane, and keeping it keeps the scale.
    // A short side going from 200 to 400 at 0.5 radians gives d of about 392 and a new angle of
    // about 0.94.
    const float d = (std::min(old[0], old[1]) * 0.5f) / std::tan(getFieldOfView() * 0.5f);
    setFieldOfView(2.0f * std::atan((std::min(width, height) * 0.5f) / d));
}

// ---- scroll bars ----

SbVec3f KxTarnelViewer::scrollAxis(bool horizontal) const {
    SbVec3f dir, up;
    getViewDirection(dir);
    getUpVector(up);
    // The view direction crossed with up points to the camera's right, so the axes follow the
    // camera and not the world.
    return tarnelUnit(horizontal ? dir.cross(up) : up);
}

void KxTarnelViewer::scrollStep(int dx, int dy) {
    if (getCamera() == nullptr) return;
    if (scrollTurns) {
        float pitch = 0, yaw = 0;
        getViewAngles(pitch, yaw);
        // A page step of 6 turns by 0.03 radians, and the clamp stops it at the same limit that
        // centerOnPoint keeps.
        pitch = std::clamp(pitch - dy * 0.005f, -kMaxTurn, kMaxTurn);
        yaw = std::clamp(yaw + dx * 0.005f, -kMaxTurn, kMaxTurn);
        setOrientationFromAngles(pitch, yaw);
    } else {
        getCamera()->focalDistance.setValue(getDefaultViewDistance());
        const SbVec2s size = getSize();
        const float cx = size[0] * 0.5f, cy = size[1] * 0.5f;
        // Without turning, a step acts like a drag of dx and dy pixels that starts in the middle
        // of the window.
        setLocator(SbVec2f(cx / size[0], cy / size[1]));
        panCamera(SbVec2f((cx + dx) / size[0], (cy + dy) / size[1]));
    }
    updateScrollThumbs();
    scheduleRedraw();
}

void KxTarnelViewer::trackScrollThumb(int position, bool horizontal) {
    if (getCamera() == nullptr) return;
    const float b = std::clamp(position, 0, 99) * 0.01f;
    if (scrollTurns) {
        // Reverses the mapping in thumbFor: position 0 gives +kMaxTurn, 50 gives 0, and 99 gives
        // -0.98 times kMaxTurn.
        const float a = ((1 - b) * 2 - 1) * kMaxTurn;
        float pitch = 0, yaw = 0;
        getViewAngles(pitch, yaw);
        setOrientationFromAngles(horizontal ? pitch : a, horizontal ? a : yaw);
    } else {
        const SbVec3f axis = scrollAxis(horizontal);
        const float s = horizontal ? b : 1 - b;
        SbVec3f pos;
        getCameraPosition(pos);
        // Positions from -25 to 25 along the axis map to 0 to 1. A camera at 0 stands at 0.5, so a
        // horizontal thumb at 70 moves it by (0.7 - 0.5) * 50, which is 10. The vertical bar
        // counts from the top, hence 1 - b.
        setCameraPosition(pos + axis * ((s - (axis.dot(pos) + 25) * 0.02f) * 50));
    }
    updateScrollThumbs();
    scheduleRedraw();
}

void KxTarnelViewer::scrollBarPressed() {
    // Opens the change that EndScroll or ThumbPosition closes in onScrollBar, so a whole drag of
    // the thumb becomes a single command.
    recordViewStart(1);
    const SbVec2s size = getSize();
    pressPoint.setValue(short(size[0] / 2), short(size[1] / 2));
    lastPoint = pressPoint;
}

void KxTarnelViewer::onScrollBar(plat::ui::Scroll code, int position, bool horizontal) {
    using plat::ui::Scroll;
    const int step = code == Scroll::LineUp || code == Scroll::LineDown ? 2 : 6;
    switch (code) {
        case Scroll::LineUp:
        // While turning, a horizontal line up adds 2 * 0.005 to the yaw, and thumbFor gives a
        // larger yaw a smaller position, so the thumb moves towards the start of the bar.
        case Scroll::PageUp: horizontal ? scrollStep(step, 0) : scrollStep(0, -step); break;
        case Scroll::LineDown:
        case Scroll::PageDown: horizontal ? scrollStep(-step, 0) : scrollStep(0, step); break;
        case Scroll::ThumbTrack: trackScrollThumb(position, horizontal); break;
        case Scroll::EndScroll:
            if (mode == MODE_NONE) restoreMode();
            [[fallthrough]];
        // Whichever message comes first closes the change; another one after it finds nothing
        // pending and records nothing.
        case Scroll::ThumbPosition:
            recordViewStart(0);
            endViewChange(false);
            restoreMode();
            break;
        case Scroll::Top:
        case Scroll::Bottom: break;
    }
    updateScrollThumbs();
}

int KxTarnelViewer::thumbFor(bool horizontal) const {
    float fraction = 0.5f;
    if (scrollTurns) {
        float pitch = 0, yaw = 0;
        getViewAngles(pitch, yaw);
        const float a = horizontal ? yaw : pitch;
        // Angles this close to zero leave the fraction at 0.5, so rounding cannot push a centred
        // thumb from 50 to 49.
        if (std::fabs(a) >= 0.0001f)
            fraction = 1 - (std::clamp(a / kMaxTurn, -1.0f, 1.0f) + 1) * 0.5f;
    } else {
        SbVec3f pos;
        getCameraPosition(pos);
        const float x = std::clamp((scrollAxis(horizontal).dot(pos) + 25) * 0.02f, 0.0f, 1.0f);
        fraction = horizontal ? x : 1 - x;
    }
    // The result runs from 0 to 100: a yaw of +kMaxTurn gives 0 and -kMaxTurn gives 100.
    return int(fraction * 100);
}

// The thumbs are computed from the camera and the basis, so this has to run after both have been
// changed. Without a camera the old positions stay.
void KxTarnelViewer::updateScrollThumbs() {
    if (getCamera() == nullptr) return;
    hThumb = thumbFor(true);
    vThumb = thumbFor(false);
    syncScrollBars();
}
