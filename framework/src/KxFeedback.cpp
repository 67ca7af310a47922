/*
 * A node that keeps feedback geometry below a switch and shows or hides it through the switch's
 * child index.
 */
#include <framework/KxFeedback.h>
#include <scenecore/SoSwitch.h>

SO_NODE_SOURCE(KxFeedback, ZvChildNode);

void KxFeedback::initClass() {
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxFeedback, ZvChildNode, "KxFeedback");
}

KxFeedback::KxFeedback() {
    SO_NODE_CONSTRUCTOR(KxFeedback);
    SO_NODE_ADD_FIELD(myFeedbackField, (nullptr));
    myFeedbackField.setValidType(SoSwitch::getClassTypeId());
    auto* feedbackSwitch = new SoSwitch;
    // Index -1 selects no child, so the feedback starts hidden.
    feedbackSwitch->whichChild.setValue(-1);
    myFeedbackField.setValue(feedbackSwitch);
    registerSFNode(&myFeedbackField);
}

KxFeedback::~KxFeedback() = default;

SoSwitch* KxFeedback::getSwitch() const {
    return static_cast<SoSwitch*>(myFeedbackField.getValue());
}

void KxFeedback::enable(bool on) {
    if (SoSwitch* s = getSwitch()) s->whichChild.setValue(on ? 0 : -1);
}

void KxFeedback::setOstrelGeom(SoNode* geometry) {
    SoSwitch* s = getSwitch();
    if (s == nullptr) return;
    // The old geometry goes first so that the new one becomes child 0, the one enable shows. The
    // index is untouched, so visible feedback stays visible.
    s->removeAllChildren();
    if (geometry != nullptr) s->addChild(geometry);
}

// Writing nothing keeps the node out of saved scenes.
void KxFeedback::write(SoWriteAction*) {}
