/*
 * Rewrites a toolkit scene graph in place, in passes, until it has a shape that VRML97 nodes can
 * express. ZvExpandPass dissolves groups, files, kits and switches, ZvCleanupPass deals with
 * camera switches, transform resets and empty shapes, ZvTransformPass turns transformations into
 * SoTransform nodes at the head of separators, and ZvPrunePass drops what no longer has an effect.
 * The passes edit through removeChild and replaceChild, which keep child positions in selective
 * groups and carry names over. Clean-up has to come before the transform pass, which would discard
 * a reset as an unknown transformation.
 */
#include <scenecore/SoAppearanceKit.h>
#include <scenecore/SoArray.h>
#include <scenecore/SoBaseKit.h>
#include <scenecore/SoCamera.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoError.h>
#include <scenecore/SoFile.h>
#include <scenecore/SoGetMatrixAction.h>
#include <scenecore/SoIndexedShape.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoLOD.h>
#include <scenecore/SoLabel.h>
#include <scenecore/SoLevelOfDetail.h>
#include <scenecore/SoLight.h>
#include <scenecore/SoMatrixTransform.h>
#include <scenecore/SoMultipleCopy.h>
#include <scenecore/SoNodeKitListPart.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoResetTransform.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoRotationXYZ.h>
#include <scenecore/SoScale.h>
#include <scenecore/SoSearchAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoShape.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoTransformSeparator.h>
#include <scenecore/SoTranslation.h>
#include <scenecore/SoUnits.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvErrorRedirect.h>
#include <scenecore/ZvImportPass.h>
#include <scenecore/ZvImportReporter.h>

#include <algorithm>

namespace {

// Callback handed to ZvErrorRedirect by readToolkitScene. `data` is the reporter and may be null,
// in which case the text is dropped.
void collectImportError(const SoError* error, void* data) {
    if (data != nullptr)
        static_cast<ZvImportReporter*>(data)->addText(error->getDebugString().getString());
}

bool isTransformationNode(const SoNode* node) {
    return node->isOfType(SoTransformation::getClassTypeId());
}
bool isGroupNode(const SoNode* node) { return node->isOfType(SoGroup::getClassTypeId()); }

void reportTo(ZvImportReporter* reporter, int number, SoNode* node) {
    if (reporter != nullptr) reporter->report(number, node);
}

// Moves the children of `from` in order into `to` at `at`.
void moveChildren(SoGroup* from, SoGroup* to, int at) {
    // The extra reference keeps the child alive between leaving one group and entering the other.
    // Taking child 0 while `at` counts up preserves the order.
    while (from->getNumChildren() > 0) {
        SoNode* child = from->getChild(0);
        child->ref();
        from->removeChild(0);
        to->insertChild(child, at++);
        child->unref();
    }
}

}  // namespace

// ---- shared edits ----

bool ZvImportPass::isSelectiveGroup(const SoNode* node) {
    // These groups pick a child by its position, so taking one out would make the later positions
    // mean something else.
    return node->isOfType(SoSwitch::getClassTypeId()) || node->isOfType(SoLOD::getClassTypeId()) ||
           node->isOfType(SoLevelOfDetail::getClassTypeId());
}

bool ZvImportPass::isPropertyNode(const SoNode* node) {
    // Defined by exclusion: whatever is no group, shape, light, transformation, kit or camera
    // counts, so an SoLabel is a property too.
    return !isGroupNode(node) && !node->isOfType(SoShape::getClassTypeId()) &&
           !node->isOfType(SoLight::getClassTypeId()) && !isTransformationNode(node) &&
           !node->isOfType(SoBaseKit::getClassTypeId()) &&
           !node->isOfType(SoCamera::getClassTypeId());
}

// Returns how many children went away, so a loop going forward steps its index back only on 1. In
// a selective group a label takes the place of the child and the result is 0.
int ZvImportPass::removeChild(SoGroup* group, int index) {
    if (isSelectiveGroup(group)) {
        auto* label = new SoLabel;
        label->label = "Void child of selective group node";
        replaceChild(group, index, label);
        return 0;
    }
    SoNode* child = group->getChild(index);
    if (child->getName().getLength() > 0) reportTo(reporter_, 8, child);
    group->removeChild(index);
    return 1;
}

// The new node takes over the name and the location string of the old one, so later reports still
// point at the source. If it had a name of its own, that name is lost and message 8 says so.
int ZvImportPass::replaceChild(SoGroup* group, int index, SoNode* newNode) {
    SoNode* old = group->getChild(index);
    // `newNode` may be a child of `old`, as in ZvPrunePass, and without this reference it could be
    // freed together with it. unrefNoDelete then leaves the group as the owner.
    newNode->ref();
    if (old->getName().getLength() > 0) {
        if (newNode->getName().getLength() > 0) reportTo(reporter_, 8, newNode);
        newNode->setName(old->getName());
    }
    ZvDB::copyNodeLocationString(old, newNode);
    group->replaceChild(index, newNode);
    newNode->unrefNoDelete();
    return 1;
}

// Returns a root holding one reference that the caller must release, or null after reporting 39
// (not opened) or 40 (not readable, or empty). `fullName` is set once the file is open, so it can
// be filled even when the result is null; ZvExpandPass relies on that.
SoSeparator* ZvImportPass::readToolkitScene(const char* path, SoNode* reportNode,
                                            ZvImportReporter* reporter, std::string* fullName) {
    ZvErrorRedirect redirect(collectImportError, reporter);
    SoInput in;
    if (path == nullptr || !in.openFile(path, FALSE)) {
        reportTo(reporter, 39, reportNode);
        return nullptr;
    }
    if (fullName != nullptr) *fullName = in.getCurFileName();
    // The file's top nodes, each kept as a child: a file holding one
    // Separator gives that Separator, not its children.
    auto* root = new SoSeparator;
    root->ref();
    for (;;) {
        SoNode* node = nullptr;
        // A read that succeeds but gives no node marks the end of the file; a read that fails
        // throws away the nodes gathered so far.
        if (!SoDB::read(&in, node)) {
            root->unref();
            root = nullptr;
            break;
        }
        if (node == nullptr) break;
        root->addChild(node);
    }
    if (root == nullptr || root->getNumChildren() == 0) {
        if (root != nullptr) root->unref();
        reportTo(reporter, 40, reportNode);
        return nullptr;
    }
    return root;
}

// ---- pass 1: expand ----

void ZvExpandPass::apply(SoGroup* group) {
    // -1 selects no child: this is what an inheriting Switch gets when no other Switch came before
    // it.
    int switchValue = -1;
    childLoop(group, switchValue);
}

// `switchValue` is a reference, so the choice of one Switch reaches the siblings after it.
// Children get the copy `childValue`, which is not read back, so a choice made further down stays
// there.
void ZvExpandPass::childLoop(SoGroup* group, int& switchValue) {
    for (int d = 0; d < group->getNumChildren(); ++d) {
        SoNode* c = group->getChild(d);
        SoGroup* replacement = nullptr;  // referenced while in use
        bool inline_ = false;
        bool pushedFile = false;
        int childValue = switchValue;
        // Compares the exact type name, so classes derived from Group, such as Separator, are not
        // dissolved here.
        if (c->getTypeId().getName() == SbName("Group")) {
            replacement = static_cast<SoGroup*>(c);
            replacement->ref();
            inline_ = true;
        } else if (keptFiles_.count(c) != 0) {
            // A File left in place earlier is not read again.
        } else if (auto* file =
                       c->isOfType(SoFile::getClassTypeId()) ? static_cast<SoFile*>(c) : nullptr) {
            // A file that includes itself, directly or not, would expand
            // for ever; such a File stays and converts as unsupported.
            std::string fullName;
            // The full name is known only after reading, so a file in a cycle is read once more
            // and then released. With B and A on the chain, a File naming B is read, found on the
            // chain and kept as it is.
            SoSeparator* read = nullptr;
            if (static_cast<int>(fileChain_.size()) < kMaxFileDepth)
                read =
                    readToolkitScene(file->name.getValue().getString(), file, reporter_, &fullName);
            if (read != nullptr &&
                std::find(fileChain_.begin(), fileChain_.end(), fullName) != fileChain_.end()) {
                read->unref();
                read = nullptr;
            }
            if (read == nullptr) {
                // Inlined children are visited a second time by the loop. This set stops such a
                // File from being read again then, when fileChain_ no longer holds the files
                // around it.
                keptFiles_.insert(file);
                // A file that could not be opened leaves fullName empty and already has its
                // message 39, so 13 is not added for it.
                if (static_cast<int>(fileChain_.size()) >= kMaxFileDepth || !fullName.empty())
                    reportTo(reporter_, 13, file);
            } else {
                fileChain_.push_back(fullName);
                pushedFile = true;
                replacement = read;
                inline_ = true;
            }
        } else if (c->isOfType(SoNodeKitListPart::getClassTypeId())) {
            auto* list = static_cast<SoNodeKitListPart*>(c);
            SoType container = list->getContainerType();
            // The list part is swapped for a real group of the container type it names; a plain
            // Group is dissolved at once.
            auto* made = static_cast<SoGroup*>(container.createInstance());
            if (made != nullptr) {
                made->ref();
                for (int i = 0; i < list->getNumChildren(); ++i)
                    made->addChild((*list->getChildren())[i]);
                replacement = made;
                inline_ = container.getName() == SbName("Group");
            }
        } else if (c->isOfType(SoBaseKit::getClassTypeId())) {
            auto* kit = static_cast<SoBaseKit*>(c);
            const bool appearance = c->isOfType(SoAppearanceKit::getClassTypeId());
            // Parts of an appearance kit have to act on the siblings after it, so they go into a
            // Group that is inlined. Other kits become a Separator, which keeps their state
            // inside.
            SoGroup* made = appearance ? new SoGroup : new SoSeparator;
            made->ref();
            if (SoChildList* parts = kit->getChildren())
                for (int i = 0; i < parts->getLength(); ++i) made->addChild((*parts)[i]);
            replacement = made;
            inline_ = appearance;
        } else if (c->isOfType(SoSwitch::getClassTypeId())) {
            auto* sw = static_cast<SoSwitch*>(c);
            // -2 means inherit, and the inherited value is written into the node, because the
            // Switch it came from may be gone later. -3 means all children, so such a Switch is no
            // more than a group and is inlined.
            if (sw->whichChild.getValue() == -2)
                sw->whichChild = switchValue;
            else
                switchValue = sw->whichChild.getValue();
            childValue = switchValue;
            if (switchValue == -3) {
                replacement = sw;
                replacement->ref();
                inline_ = true;
            }
        } else if (c->isOfType(SoArray::getClassTypeId()) ||
                   c->isOfType(SoMultipleCopy::getClassTypeId())) {
            // An inheriting Switch below a copying group, or after it among its siblings, thus
            // gets -3 and is inlined with all its children.
            switchValue = -3;
            childValue = switchValue;
        }

        if (replacement == nullptr) {
            if (isGroupNode(c)) childLoop(static_cast<SoGroup*>(c), childValue);
            continue;
        }
        // Goes down before the children are moved, while the file just read is still on
        // fileChain_; only then can a File below it be recognised as part of a cycle.
        childLoop(replacement, childValue);
        if (pushedFile) fileChain_.pop_back();
        if (!inline_) {
            replaceChild(group, d, replacement);
        } else if (isSelectiveGroup(group)) {
            // Several children cannot take one position in a selective group, so they share a
            // holder that fills that position.
            auto* holder = new SoTransformSeparator;
            holder->ref();
            moveChildren(replacement, holder, 0);
            replaceChild(group, d, holder);
            holder->unref();
        } else {
            // The children go in behind the old node, which is then removed, so the first of them
            // ends up at index d.
            moveChildren(replacement, group, d + 1);
            removeChild(group, d);
            --d;  // the first inlined child is examined again
        }
        replacement->unref();
    }
}

// ---- pass 2: clean-up ----

namespace {

// Every path below the root to a node the search was set up for.
SoPathList searchEvery(SoSearchAction& search, SoGroup* root) {
    // All paths are wanted, including those through Switch children that are not selected, where a
    // normal traversal would not go.
    search.setInterest(SoSearchAction::SEARCH_ALL);
    search.setSearchingAll(TRUE);
    search.apply(root);
    return search.getPaths();
}

// Cameras of a CAMERAS switch with none selected go first under the root.
void liftCameraSwitches(ZvImportPass& pass, SoGroup* root) {
    SoSearchAction search;
    search.setName("CAMERAS");
    SoPathList paths = searchEvery(search, root);
    for (int p = 0; p < paths.getLength(); ++p) {
        SoPath* path = paths[p];
        SoNode* tail = path->getTail();
        // The search matched the name alone, so the type of the node still has to be tested.
        if (tail == root || path->getLength() < 2 || !tail->isOfType(SoSwitch::getClassTypeId()))
            continue;
        auto* sw = static_cast<SoSwitch*>(tail);
        if (sw->whichChild.getValue() >= 0) continue;
        bool allCameras = true;
        for (int i = 0; i < sw->getNumChildren(); ++i)
            allCameras = allCameras && sw->getChild(i)->isOfType(SoCamera::getClassTypeId());
        if (!allCameras) continue;
        auto* parent = static_cast<SoGroup*>(path->getNode(path->getLength() - 2));
        sw->ref();
        // Inserting at 0 each time turns the order round: cameras A, B come out as B, A. The
        // Switch is emptied afterwards, so if it is met on a second path it adds no cameras twice.
        for (int i = 0; i < sw->getNumChildren(); ++i) root->insertChild(sw->getChild(i), 0);
        sw->removeAllChildren();
        const int at = parent->findChild(sw);
        if (at >= 0) pass.removeChild(parent, at);
        sw->unref();
    }
}

// A reset of the transform becomes the inverse of everything above it.
void replaceResetTransforms(ZvImportPass& pass, SoGroup* root, ZvImportReporter* reporter) {
    SoSearchAction search;
    search.setType(SoResetTransform::getClassTypeId());
    SoPathList paths = searchEvery(search, root);
    // Paths come in traversal order, so an earlier reset in the same scope is already a matrix
    // when a later one is measured.
    for (int p = 0; p < paths.getLength(); ++p) {
        SoPath* path = paths[p];
        if (path->getLength() < 2) continue;
        auto* reset = static_cast<SoResetTransform*>(path->getTail());
        auto* parent = static_cast<SoGroup*>(path->getNode(path->getLength() - 2));
        const int at = parent->findChild(reset);
        if (at < 0) continue;
        if (reset->whatToReset.getValue() != SoResetTransform::TRANSFORM) {
            reportTo(reporter, 6, nullptr);
            pass.removeChild(parent, at);
            continue;
        }
        auto* matrix = new SoMatrixTransform;
        matrix->ref();
        pass.replaceChild(parent, at, matrix);
        // The path still ended at the old node; it is cut and extended to the new matrix. That
        // matrix is still the identity here, so the action yields just what has gathered before
        // it, and storing the inverse brings the product back to the identity.
        path->truncate(path->getLength() - 1);
        path->append(at);
        SoGetMatrixAction action(SbViewportRegion(100, 100));
        action.apply(path);
        matrix->matrix = action.getInverse();
        matrix->unref();
    }
}

void removeDegenerateShapes(ZvImportPass& pass, SoGroup* group) {
    for (int i = 0; i < group->getNumChildren(); ++i) {
        SoNode* child = group->getChild(i);
        if (isGroupNode(child)) {
            removeDegenerateShapes(pass, static_cast<SoGroup*>(child));
        } else if (child->isOfType(SoIndexedShape::getClassTypeId()) &&
                   static_cast<SoIndexedShape*>(child)->coordIndex.getNum() < 2) {
            // A label left in a selective group keeps its index, so the loop steps back only if
            // the child is really gone.
            if (pass.removeChild(group, i)) --i;
        }
    }
}

}  // namespace

// The first two steps work on paths from searches of their own. The second search therefore starts
// after the first step has finished its edits.
void ZvCleanupPass::apply(SoGroup* group) {
    liftCameraSwitches(*this, group);
    replaceResetTransforms(*this, group, reporter_);
    removeDegenerateShapes(*this, group);
}

// ---- pass 3: transforms ----

double ZvTransformPass::unitLength(int units) {
    switch (units) {
        case SoUnits::CENTIMETERS: return 0.01;
        case SoUnits::MILLIMETERS: return 0.001;
        case SoUnits::MICROMETERS:
        case SoUnits::MICRONS: return 1e-6;
        case SoUnits::NANOMETERS: return 1e-9;
        case SoUnits::ANGSTROMS: return 1e-10;
        case SoUnits::KILOMETERS: return 1000.0;
        case SoUnits::FEET: return 0.304801;
        case SoUnits::INCHES: return 0.0254;
        case SoUnits::POINTS: return 0.0003528;
        case SoUnits::YARDS: return 0.914402;
        case SoUnits::MILES: return 1609.0;
        case SoUnits::NAUTICAL_MILES: return 1852.0;
        default: return 1.0;
    }
}

void ZvTransformPass::apply(SoGroup* group) { transformLoop(group, 1.0); }

// `unitFactor` is the unit in force, in metres. It is passed by value, so a Units node inside a
// group does not change the scale for the siblings of that group.
void ZvTransformPass::transformLoop(SoGroup* group, double unitFactor) {
    const bool separates = group->isOfType(SoSeparator::getClassTypeId()) ||
                           group->isOfType(SoTransformSeparator::getClassTypeId());
    for (int i = 0; i < group->getNumChildren(); ++i) {
        SoNode* c = group->getChild(i);
        if (isGroupNode(c)) {
            transformLoop(static_cast<SoGroup*>(c), unitFactor);
            continue;
        }
        if (!isTransformationNode(c)) continue;
        // A transformation directly in a selective group would be one of the choices and move
        // nothing, so a label takes its place. The index stays, as removeChild removes nothing
        // here.
        if (isSelectiveGroup(group)) {
            reportTo(reporter_, 7, c);
            removeChild(group, i);
            continue;
        }
        SoTransform* t = nullptr;
        if (c->isOfType(SoTransform::getClassTypeId())) {
            // Already what the pass makes: only its place may change.
            t = static_cast<SoTransform*>(c);
        } else if (c->isOfType(SoMatrixTransform::getClassTypeId())) {
            t = new SoTransform;
            SbVec3f translation, scale;
            SbRotation rotation, scaleOrientation;
            static_cast<SoMatrixTransform*>(c)->matrix.getValue().getTransform(
                translation, rotation, scale, scaleOrientation);
            t->translation = translation;
            t->rotation = rotation;
            t->scaleFactor = scale;
            t->scaleOrientation = scaleOrientation;
        } else if (c->isOfType(SoRotationXYZ::getClassTypeId())) {
            t = new SoTransform;
            t->rotation = static_cast<SoRotationXYZ*>(c)->getRotation();
        } else if (c->isOfType(SoRotation::getClassTypeId())) {
            t = new SoTransform;
            t->rotation = static_cast<SoRotation*>(c)->rotation.getValue();
        } else if (c->isOfType(SoScale::getClassTypeId())) {
            t = new SoTransform;
            t->scaleFactor = static_cast<SoScale*>(c)->scaleFactor.getValue();
        } else if (c->isOfType(SoTranslation::getClassTypeId())) {
            t = new SoTransform;
            t->translation = static_cast<SoTranslation*>(c)->translation.getValue();
        } else if (c->isOfType(SoUnits::getClassTypeId())) {
            const double length = unitLength(static_cast<SoUnits*>(c)->units.getValue());
            // Scales multiply along the path, so the factor is relative to the unit in force.
            // Inches first give 0.0254; feet after them give 0.304801 / 0.0254, about 12, and the
            // product is 0.304801 again.
            const auto factor = static_cast<float>(length / unitFactor);
            t = new SoTransform;
            t->scaleFactor = SbVec3f(factor, factor, factor);
            unitFactor = length;
        } else {
            reportTo(reporter_, 5, c);
            // Selective groups were dealt with above, so the child is really removed and the step
            // back is right without testing the result.
            removeChild(group, i);
            --i;
            continue;
        }
        if (t != c) replaceChild(group, i, t);
        bool onlyProperties = true;
        // Property nodes do not depend on the transform, so it may move ahead of them to the
        // front. After a shape, or after another transform, it may not, since that would change
        // what it acts on.
        for (int k = 0; k < i && onlyProperties; ++k)
            onlyProperties = isPropertyNode(group->getChild(k));
        if (separates && onlyProperties) {
            if (i > 0) {
                t->ref();
                group->removeChild(i);
                group->insertChild(t, 0);
                t->unref();
            }
            continue;
        }
        // The transform and the siblings after it get a separator of their own.
        auto* scope = new SoTransformSeparator;
        scope->ref();
        // Children from i on move into the new scope, which then stands at index i itself. On the
        // next round the transform is its first child and stays put, which ends the recursion.
        while (group->getNumChildren() > i) {
            SoNode* moved = group->getChild(i);
            moved->ref();
            group->removeChild(i);
            scope->addChild(moved);
            moved->unref();
        }
        group->addChild(scope);
        scope->unref();
        --i;  // traverse the new separator as a group
    }
}

// ---- pass 5: prune ----

void ZvPrunePass::apply(SoGroup* group) {
    // Works from the bottom up. When a sub-group is judged, its own trailing properties and
    // transforms are gone, so the single child that takes the place of a non-selective group is
    // neither of the two.
    for (int i = 0; i < group->getNumChildren(); ++i) {
        SoNode* child = group->getChild(i);
        if (!isGroupNode(child)) continue;
        auto* sub = static_cast<SoGroup*>(child);
        apply(sub);
        if (sub->getNumChildren() == 0) {
            if (removeChild(group, i)) --i;
        } else if (sub->getNumChildren() == 1 && !isSelectiveGroup(sub) &&
                   !sub->isOfType(SoArray::getClassTypeId()) &&
                   !sub->isOfType(SoMultipleCopy::getClassTypeId())) {
            // An Array or MultipleCopy of one child still makes its copies.
            replaceChild(group, i, sub->getChild(0));
        }
    }
    // Trailing properties and transforms have nothing after them in the group to act on. Going
    // backwards keeps the remaining indices valid, also where removeChild leaves a label.
    for (int i = group->getNumChildren() - 1; i >= 0; --i) {
        SoNode* child = group->getChild(i);
        if (!isPropertyNode(child) && !isTransformationNode(child)) break;
        removeChild(group, i);
    }
}
