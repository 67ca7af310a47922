/*
 * Switches OpenGL's texture coordinate generation for S and T to follow the function in force, and
 * sends explicit coordinates one by one through send. A non-null texgenCB means generation is on;
 * calling it sets up the planes. setElt and pop touch the enable flags only when going between
 * having a callback and having none, but run the callback whenever one is in force.
 */
#include <scenecore/SoGLTextureCoordinateElement.h>
#include <scenecore/SoState.h>

#include <platformgl/Gl.h>

namespace {
void enableTexGen(bool on) {
    if (on) {
        gl::Enable(GL_TEXTURE_GEN_S);
        gl::Enable(GL_TEXTURE_GEN_T);
    } else {
        gl::Disable(GL_TEXTURE_GEN_S);
        gl::Disable(GL_TEXTURE_GEN_T);
    }
}
}  // namespace

void SoGLTextureCoordinateElement::initClass() {
    SO_ELEMENT_INIT_CLASS(SoGLTextureCoordinateElement, SoTextureCoordinateElement);
}

void SoGLTextureCoordinateElement::init(SoState* state) {
    SoTextureCoordinateElement::init(state);
    texgenCB = nullptr;
    texgenData = nullptr;
    copiedFrom = nullptr;
}

void SoGLTextureCoordinateElement::push(SoState* state) {
    const auto* below = static_cast<const SoGLTextureCoordinateElement*>(getNextInStack());
    texgenCB = below->texgenCB;
    texgenData = below->texgenData;
    // Marks the callback as inherited; setElt clears this once it changes the enable flags itself.
    copiedFrom = state;
}

void SoGLTextureCoordinateElement::pop(SoState*, const SoElement* prevTopElement) {
    const auto* popped = static_cast<const SoGLTextureCoordinateElement*>(prevTopElement);
    copiedFrom = nullptr;
    if (texgenCB != nullptr) {
        // A popped element without a callback had switched generation off, so it is switched on
        // before the planes are set again.
        if (popped->texgenCB == nullptr) enableTexGen(true);
        texgenCB(texgenData);  // the planes again
    } else if (popped->texgenCB != nullptr) {
        enableTexGen(false);
    }
}

void SoGLTextureCoordinateElement::setTexGen(SoState* state, SoNode* node,
                                             SoTexCoordTexgenCB* texGenFunc, void* texGenData,
                                             SoTextureCoordinateFunctionCB* func, void* funcData) {
    SoTextureCoordinateElement::setFunction(state, node, func, funcData);
    if (auto* elt = static_cast<SoGLTextureCoordinateElement*>(
            SoReplacedElement::getElement(state, classStackIndex, node)))
        elt->setElt(texGenFunc, texGenData);
}

void SoGLTextureCoordinateElement::setElt(SoTexCoordTexgenCB* func, void* data) {
    bool relied = false;
    if (func != nullptr) {
        if (texgenCB == nullptr) {
            enableTexGen(true);
            copiedFrom = nullptr;
        } else {
            // Generation was already on through an inherited or earlier callback; only the planes
            // change here.
            relied = true;
        }
        func(data);
        whatKind = FUNCTION;
    } else if (texgenCB != nullptr) {
        enableTexGen(false);
        copiedFrom = nullptr;
    } else {
        relied = true;
    }
    // Generation left as inherited: a cache being built depends on it.
    if (relied && copiedFrom != nullptr && copiedFrom->isCacheOpen()) captureBelow(copiedFrom);
    // Stored last, because the tests above compare with the previous callback.
    texgenCB = func;
    texgenData = data;
}

const SoGLTextureCoordinateElement* SoGLTextureCoordinateElement::getInstance(SoState* state) {
    return static_cast<const SoGLTextureCoordinateElement*>(
        getConstElement(state, classStackIndex));
}

void SoGLTextureCoordinateElement::send(int index) const {
    if (is2D())
        gl::TexCoord2fv(get2(index).getValue());
    else
        gl::TexCoord4fv(get4(index).getValue());
}
