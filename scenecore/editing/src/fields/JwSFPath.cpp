#include <scenecore/JwNameManager.h>
#include <scenecore/JwSFPath.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoPath.h>

#include <vector>

SO_FIELD_TYPE_SOURCE(JwSFPath)

void JwSFPath::initClass() {
    if (!classTypeId.isBad()) return;
    classTypeId =
        SoType::createType(SoSField::getClassTypeId(), "SFPath", &JwSFPath::createInstance);
}

const JwSFPath& JwSFPath::operator=(const JwSFPath& field) {
    setValue(field.getValue());
    return *this;
}

JwSFPath::JwSFPath() = default;

JwSFPath::~JwSFPath() {
    prepareForDestruction();
    if (path != nullptr) path->unref();
    path = nullptr;
}

void JwSFPath::setValue(SoPath* newPath) {
    SoPath* copy = nullptr;
    if (newPath != nullptr && newPath->getHead() != nullptr) {
        copy = new SoPath(newPath->getHead());
        for (int i = 1; i < newPath->getFullLength(); ++i) copy->append(newPath->getIndex(i));
        copy->ref();
    }
    if (path != nullptr) path->unref();
    path = copy;
    valueChanged(TRUE);
}

SoPath* JwSFPath::getValue() const {
    evaluate();
    makeConsistent();
    return path;
}

int JwSFPath::operator==(const JwSFPath& field) const { return getValue() == field.getValue(); }

int JwSFPath::makeConsistent() const {
    if (path == nullptr) return TRUE;
    SoNode* current = path->getHead();
    int firstDiffering = -1;
    for (int step = 1; step < path->getFullLength(); ++step) {
        SoChildList* children = current != nullptr ? current->getChildren() : nullptr;
        const int index = path->getIndex(step);
        if (children == nullptr || index < 0 || index >= children->getLength()) return FALSE;
        current = (*children)[index];
        if (firstDiffering < 0 && current != path->getNode(step)) firstDiffering = step;
    }
    if (firstDiffering < 0) return TRUE;
    // The indices are authoritative: re-resolve the nodes from them.
    std::vector<int> indices;
    for (int step = firstDiffering; step < path->getFullLength(); ++step)
        indices.push_back(path->getIndex(step));
    path->truncate(firstDiffering);
    for (int index : indices) path->append(index);
    return TRUE;
}

SbBool JwSFPath::readValue(SoInput* in) {
    SbString text;
    if (!in->read(text)) return TRUE;
    if (text == "EMPTY") {
        setValue(nullptr);
        return TRUE;
    }
    SoPath* found = JwNameManager::getPathFromName(text.getString());
    if (found != nullptr) found->ref();
    setValue(found);
    if (found != nullptr) found->unref();
    return TRUE;
}

void JwSFPath::writeValue(SoOutput* out) const {
    if (path == nullptr) {
        out->write(SbString("EMPTY"));
        return;
    }
    if (!makeConsistent()) {
        out->write(SbString("<Inconsistent Path>"));
        return;
    }
    // A path outside the current scene has no name: written as no path.
    const SbString name = JwNameManager::getNameFromPath(path);
    out->write(name.getLength() > 0 ? name : SbString("EMPTY"));
}
