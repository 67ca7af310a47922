#include <framework/KxApp.h>
#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxProtoFile.h>
#include <framework/KxWire.h>
#include <linkgraph/KxLGWidget.h>
#include <managers/KxCopyDoc.h>
#include <managers/KxSelectionMgr.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvProtoUse.h>
#include <selection/KxCopySelectionCmd.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "KxSelectionLookup.h"

namespace {

const KxLGWidget* kxCopyWidget(const KxElement* element, const char* name) {
    return dynamic_cast<const KxLGWidget*>(element->getGenericData(QbString(name)));
}

ZvProtoDef* kxCopyDatabaseProto() {
    // Loaded once and kept for the process, as the document does.
    static ZvProtoDef* definition = [] {
        KxApp* app = KxApp::getApp();
        const std::string path =
            (app != nullptr ? app->getProtoDir() : std::string("protos")) + "/databaseProto.wrl";
        return KxLoadProtoDefFromPath(QbString(path.c_str()), QbString("database"));
    }();
    return definition;
}

// Brackets the writing of a copy with the elements' pre- and post-write
// steps, the latter in reverse order however the write ends. The copied
// assets' links to the group they sit in are set aside too: the group is
// not copied, and through it the file would take in the whole document
// and lead back into the asset's own transforms.
class KxCopyWriteScope {
public:
    explicit KxCopyWriteScope(const KxCopyDoc& copy) {
        for (KxAsset* asset : copy.getAssets()) {
            elements.push_back(asset);
            auto* parent = asset->getProto() != nullptr
                               ? dynamic_cast<SoSFNode*>(KxElement::findFieldByName(
                                     QbString("parent"), asset->getProto()))
                               : nullptr;
            if (parent == nullptr || parent->getValue() == nullptr) continue;
            SoNode* group = parent->getValue();
            group->ref();
            parents.push_back({parent, group, parent->isDefault() != FALSE});
            const SbBool notified = parent->enableNotify(FALSE);
            parent->setValue(nullptr);
            parent->setDefault(TRUE);
            parent->enableNotify(notified);
        }
        for (KxEffect* effect : copy.getEffects()) elements.push_back(effect);
        for (KxWire* wire : copy.getWires()) elements.push_back(wire);
        for (KxElement* element : elements) element->preWrite(KxElement::SAVE_COPY);
    }
    ~KxCopyWriteScope() {
        for (auto it = elements.rbegin(); it != elements.rend(); ++it)
            (*it)->postWrite(KxElement::SAVE_COPY);
        for (const SetAside& link : parents) {
            const SbBool notified = link.field->enableNotify(FALSE);
            link.field->setValue(link.group);
            link.field->setDefault(link.wasDefault ? TRUE : FALSE);
            link.field->enableNotify(notified);
            link.group->unref();
        }
    }
    KxCopyWriteScope(const KxCopyWriteScope&) = delete;
    KxCopyWriteScope& operator=(const KxCopyWriteScope&) = delete;

private:
    std::vector<KxElement*> elements;
    struct SetAside {
        SoSFNode* field;
        SoNode* group;
        bool wasDefault;
    };
    std::vector<SetAside> parents;
};

}  // namespace

KxCopySelectionCmd::KxCopySelectionCmd(const QbString& name, KxMetaMgr* meta) : KxCmd(name, meta) {}

KxCopySelectionCmd::KxCopySelectionCmd(const KxCopySelectionCmd& other)
    : KxCmd(other), databaseProto(other.databaseProto) {}

const QbString& KxCopySelectionCmd::doGetType() {
    static const QbString name("KxCopySelectionCmd");
    return name;
}

bool KxCopySelectionCmd::isOfType(const QbString& name) const {
    return name == doGetType() || KxCmd::isOfType(name);
}

QbCmd* KxCopySelectionCmd::clone() const { return new (std::nothrow) KxCopySelectionCmd(*this); }

QbString KxCopySelectionCmd::getLocalName() const {
    QbString text = KxCmd::getLocalName();
    return text.getLength() > 0 ? text : kxsel::loadText(11);
}

QbString KxCopySelectionCmd::getToolTip() const {
    QbString text = KxCmd::getToolTip();
    return text.getLength() > 0 ? text : kxsel::loadText(12);
}

int KxCopySelectionCmd::compareForCopy(const KxElement* a, const KxElement* b) {
    const KxLGWidget* rowA = kxCopyWidget(a, "Row");
    const KxLGWidget* seqA = kxCopyWidget(a, "Sequence");
    const KxLGWidget* rowB = kxCopyWidget(b, "Row");
    const KxLGWidget* seqB = kxCopyWidget(b, "Sequence");
    // A row places an element by its y, a sequence alone by its x.
    if (rowA != nullptr && rowB != nullptr) return rowA->getLocation().y - rowB->getLocation().y;
    if (rowA != nullptr) {
        if (seqB == nullptr) return -1;
        return seqA != nullptr ? seqA->getLocation().x - seqB->getLocation().x
                               : rowA->getLocation().y - seqB->getLocation().x;
    }
    if (seqA != nullptr) {
        if (rowB != nullptr)
            return seqB != nullptr ? seqA->getLocation().x - seqB->getLocation().x
                                   : seqA->getLocation().x - rowB->getLocation().y;
        if (seqB != nullptr) return seqA->getLocation().x - seqB->getLocation().x;
        return -1;
    }
    if (rowB != nullptr || seqB != nullptr) return 1;
    return 0;
}

QbCmd::Result KxCopySelectionCmd::doExecute() {
    KxSelectionMgr* selection = kxsel::selectionMgr(getMetaMgr());
    if (selection == nullptr) return Failed;
    std::vector<KxSelectableElement*> elements;
    for (unsigned long i = 0; i < selection->numSelectedElems(); ++i)
        if (KxSelectableElement* element = selection->getSelectedElement(static_cast<int>(i)))
            elements.push_back(element);
    // A stable merge sort stays within bounds even where the mixed row and
    // sequence comparisons are not a consistent order.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const KxSelectableElement* a, const KxSelectableElement* b) {
                         return compareForCopy(a, b) < 0;
                     });

    KxCopyDoc copy(getMetaMgr());
    copy.setDatabaseProto(databaseProto != nullptr ? databaseProto : kxCopyDatabaseProto());
    for (KxSelectableElement* element : elements)
        if (auto* asset = dynamic_cast<KxAsset*>(element)) copy.addAsset(asset, 0);
    for (KxSelectableElement* element : elements) {
        auto* effect = dynamic_cast<KxEffect*>(element);
        if (effect == nullptr) continue;
        unsigned long at = 0;
        // An effect on a selected asset travels with its asset.
        KxAsset* primary = effect->getAsset(0);
        if (primary == nullptr || !selection->elementIsSelected(primary, at))
            copy.addEffect(effect, 0);
    }
    copy.addInitiatorLocalEffects();

    // As for a save: elements set aside what must not be written (an
    // asset's links back to its own transforms would make the file
    // unreadable) and take it back afterwards. Links stay absolute, as the
    // copy may be pasted into another document.
    KxCopyWriteScope prepared(copy);

    // The file is the caller's private one (made with mkstemp): it is
    // written in place, never followed through a link.
    const int fd = ::open(static_cast<const char*>(QbCharString(tempFileName)),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return Failed;
    FILE* fp = ::fdopen(fd, "wb");
    if (fp == nullptr) {
        ::close(fd);
        return Failed;
    }
    const bool written = copy.write(fp, getMetaMgr());
    const bool closed = std::fclose(fp) == 0;
    return written && closed ? ExecutedNoRecord : Failed;
}
