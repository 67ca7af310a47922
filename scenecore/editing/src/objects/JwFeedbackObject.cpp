/*
 * Draws additional feedback geometry along with a node. The separators are collected under root,
 * behind a callback that resets the lazy GL state, and myOstrelGeomToDraw refers to root only
 * while there is geometry in it. The position value decides whether drawing comes before or after
 * the node or both. Drawing in front needs both visits: the first turns polygon offset on for the
 * node's faces, the second turns it off and draws the feedback.
 */
#include <platformgl/Gl.h>
#include <scenecore/JwFeedbackObject.h>
#include <scenecore/SoCallback.h>
#include <scenecore/SoGLLazyElement.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoState.h>

SO_NODE_SOURCE(JwFeedbackObject, JwObject);

void JwFeedbackObject::initClass() {
    if (!classTypeId.isBad()) return;
    SO_NODE_INIT_CLASS(JwFeedbackObject, JwObject, "FeedbackObject");
}

JwFeedbackObject::JwFeedbackObject() {
    SO_NODE_CONSTRUCTOR(JwFeedbackObject);
    SO_NODE_ADD_FIELD(myOstrelGeomToDraw, (nullptr));
    myOstrelGeomToDraw.setValidType(SoSeparator::getClassTypeId());
    registerSFNode(&myOstrelGeomToDraw);
    root = new SoSeparator;
    // The object's own references keep root and resetNode alive while the field is null and root
    // is empty.
    root->ref();
    resetNode = new SoCallback;
    resetNode->ref();
    resetNode->setCallback(&JwFeedbackObject::flushGLStateCB, this);
}

JwFeedbackObject::~JwFeedbackObject() {
    myOstrelGeomToDraw.setValue(nullptr);
    resetNode->unref();
    root->unref();
}

// Geometry drawn after the node must not inherit its stale material.
void JwFeedbackObject::flushGLStateCB(void*, SoAction* action) {
    if (action == nullptr || !action->isOfType(SoGLRenderAction::getClassTypeId())) return;
    if (SoGLLazyElement* lazy = SoGLLazyElement::getInstance(action->getState()))
        lazy->reset(action->getState(), 511);
}

void JwFeedbackObject::addOstrelGeometry(SoSeparator* geometry) {
    if (geometry == nullptr) return;
    if (root->getNumChildren() > 0) {
        root->addChild(geometry);
        return;
    }
    // The first geometry brings resetNode in ahead of it, so that the state is reset before
    // anything is drawn. Later separators are just appended.
    root->addChild(resetNode);
    root->addChild(geometry);
    myOstrelGeomToDraw.setValue(root);
}

void JwFeedbackObject::removeOstrelGeometry(SoSeparator* geometry) {
    const int index = root->findChild(geometry);
    if (index < 0) return;
    root->removeChild(index);
    // With only resetNode left there is no geometry to draw. Root is emptied completely, so the
    // next add finds zero children and puts resetNode first again.
    if (root->getNumChildren() == 1 && root->getChild(0) == resetNode) {
        root->removeAllChildren();
        myOstrelGeomToDraw.setValue(nullptr);
        setPosition(NONE);
    }
}

void JwFeedbackObject::setDrawInFrontOfNode(int flag) {
    // Reduces the flag to 0 or 1, so that 4 after 1 counts as no change.
    flag = flag != 0;
    if (flag == drawInFront) return;
    drawInFront = flag;
    if (flag)
        setPosition(BEFORE_AND_AFTER);
    else
        setPosition(myOstrelGeomToDraw.getValue() != nullptr ? AFTER : NONE);
}

void JwFeedbackObject::GLRenderChildren(SoGLRenderAction* action) {
    const int twoEntries = getPosition() == BEFORE_AND_AFTER;
    const int before = twoEntries && isTraversingObjectBefore(action);
    if (drawInFront && twoEntries) {
        // The node's own faces are pushed back between the two entries.
        const GLenum modes[3] = {GL_POLYGON_OFFSET_POINT, GL_POLYGON_OFFSET_LINE,
                                 GL_POLYGON_OFFSET_FILL};
        for (GLenum mode : modes) {
            if (before)
                gl::Enable(mode);
            else
                gl::Disable(mode);
        }
        // A positive offset moves the node's faces away from the viewer in depth, so feedback at
        // the same depth passes the depth test.
        if (before) gl::PolygonOffset(1.0f, 1e-6f);
    }
    // The first visit only sets the offset; drawing here as well would show the feedback twice.
    if (before) return;
    // The pair restores enable flags changed while drawing. It opens after the offset modes were
    // disabled, so those stay off afterwards.
    gl::PushAttrib(GL_ENABLE_BIT);
    JwObject::GLRenderChildren(action);
    gl::PopAttrib();
}
