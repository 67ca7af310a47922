/*
 * Puts a KxLetterTool node first in the document's tool group on activation and takes the nodes of
 * that type out on deactivation. Both steps reach the group through the command's meta manager.
 * Without a KxDoc behind it activation reports false and deactivation does nothing.
 */
#include <app/KxDoc.h>
#include <framework/KxMetaMgr.h>
#include <lettertool/KxLetterTool.h>
#include <lettertool/KxSetLetterToolCommand.h>
#include <scenecore/ZvGroup.h>

namespace {

ZvGroup* kxLetterToolGroup(KxMetaMgr* meta) {
    auto* doc = meta != nullptr ? dynamic_cast<KxDoc*>(meta->getDoc()) : nullptr;
    return doc != nullptr ? doc->getToolGroup() : nullptr;
}

}  // namespace

KxSetLetterToolCommand::KxSetLetterToolCommand()
    : KxSetToolCommand(QbString("Type"), 0, QbString("lettertool"), 0x6B8, 0) {}

const QbString& KxSetLetterToolCommand::doGetType() {
    static const QbString type("KxSetLetterToolCommand");
    return type;
}

bool KxSetLetterToolCommand::isOfType(const QbString& name) const {
    return name == doGetType() || KxSetToolCommand::isOfType(name);
}

QbCmd* KxSetLetterToolCommand::clone() const { return new KxSetLetterToolCommand(*this); }

bool KxSetLetterToolCommand::doActivateTool() {
    ZvGroup* tools = kxLetterToolGroup(getMetaMgr());
    if (tools == nullptr) return false;
    auto* tool = new KxLetterTool;
    tool->setMetaMgr(getMetaMgr());
    tools->insertChild(tool, 0);
    return true;
}

void KxSetLetterToolCommand::doDeactivateTool() {
    ZvGroup* tools = kxLetterToolGroup(getMetaMgr());
    if (tools == nullptr) return;
    // The class type is compared below, so it is initialised first, even when no tool was made
    // before.
    KxLetterTool::initClass();
    // Runs from the last child down because a removal shifts the later ones: with tools at 0 and
    // 1, counting up would remove 0 and step past the other.
    for (int i = tools->getNumChildren() - 1; i >= 0; --i)
        if (tools->getChild(i)->isOfType(KxLetterTool::getClassTypeId())) tools->removeChild(i);
}
