/*
 * Registers the element classes, numbers their stacks and gives the rest of the toolkit its access
 * to elements in a state. Writers go through getElement, while readers go through getConstElement,
 * which also reports the read to the open caches by way of captureThis and SoCacheElement. A read
 * of a stack that the action did not enable ends in notEnabled, which asserts in debug builds and
 * otherwise answers a shared default instance. initElements has to run before stack indices are
 * used, since it assigns them.
 */
#include <scenecore/SoAccumulatedElement.h>
#include <scenecore/SoAction.h>
#include <scenecore/SoBBoxModelMatrixElement.h>
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoClipPlaneElement.h>
#include <scenecore/SoComplexityElement.h>
#include <scenecore/SoComplexityTypeElement.h>
#include <scenecore/SoCoordinateElement.h>
#include <scenecore/SoCreaseAngleElement.h>
#include <scenecore/SoDrawStyleElement.h>
#include <scenecore/SoElement.h>
#include <scenecore/SoFloatElement.h>
#include <scenecore/SoFocalDistanceElement.h>
#include <scenecore/SoFontNameElement.h>
#include <scenecore/SoFontSizeElement.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLClipPlaneElement.h>
#include <scenecore/SoGLCoordinateElement.h>
#include <scenecore/SoGLDrawStyleElement.h>
#include <scenecore/SoGLLazyElement.h>
#include <scenecore/SoGLLightIdElement.h>
#include <scenecore/SoGLLinePatternElement.h>
#include <scenecore/SoGLLineWidthElement.h>
#include <scenecore/SoGLModelMatrixElement.h>
#include <scenecore/SoGLNormalElement.h>
#include <scenecore/SoGLPointSizeElement.h>
#include <scenecore/SoGLProjectionMatrixElement.h>
#include <scenecore/SoGLRenderPassElement.h>
#include <scenecore/SoGLShapeHintsElement.h>
#include <scenecore/SoGLTextureCoordinateElement.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoGLTextureImageElement.h>
#include <scenecore/SoGLTextureMatrixElement.h>
#include <scenecore/SoGLUpdateAreaElement.h>
#include <scenecore/SoGLViewingMatrixElement.h>
#include <scenecore/SoGLViewportRegionElement.h>
#include <scenecore/SoInt32Element.h>
#include <scenecore/SoLazyElement.h>
#include <scenecore/SoLightAttenuationElement.h>
#include <scenecore/SoLinePatternElement.h>
#include <scenecore/SoLineWidthElement.h>
#include <scenecore/SoLocalBBoxMatrixElement.h>
#include <scenecore/SoMaterialBindingElement.h>
#include <scenecore/SoModelMatrixElement.h>
#include <scenecore/SoNormalBindingElement.h>
#include <scenecore/SoNormalElement.h>
#include <scenecore/SoOverrideElement.h>
#include <scenecore/SoPickRayElement.h>
#include <scenecore/SoPickStyleElement.h>
#include <scenecore/SoPointSizeElement.h>
#include <scenecore/SoProfileCoordinateElement.h>
#include <scenecore/SoProfileElement.h>
#include <scenecore/SoProjectionMatrixElement.h>
#include <scenecore/SoReplacedElement.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoShapeStyleElement.h>
#include <scenecore/SoState.h>
#include <scenecore/SoSwitchElement.h>
#include <scenecore/SoTextureCoordinateBindingElement.h>
#include <scenecore/SoTextureCoordinateElement.h>
#include <scenecore/SoTextureImageElement.h>
#include <scenecore/SoTextureMatrixElement.h>
#include <scenecore/SoTextureOverrideElement.h>
#include <scenecore/SoTextureQualityElement.h>
#include <scenecore/SoUnitsElement.h>
#include <scenecore/SoViewVolumeElement.h>
#include <scenecore/SoViewingMatrixElement.h>
#include <scenecore/SoViewportRegionElement.h>

#include <cassert>
#include <vector>

namespace {
// Per stack index: the class that opened the stack, and the instance a
// release build answers for a stack the action did not enable.
std::vector<SoType>& stackTypes() {
    // A function-local static is built on the first call, so registration does not depend on the
    // initialization order of other source files.
    static std::vector<SoType> types;
    return types;
}
// Filled on demand by notEnabled. An instance stays in its slot and is handed to every later state
// that reads the same stack.
std::vector<SoElement*>& defaultElements() {
    static std::vector<SoElement*> elements;
    return elements;
}
}  // namespace

// Restarts the stack numbering and forgets the recorded types, so it must run before any class
// that opens a stack is registered.
void SoElement::initClass() {
    nextStackIndex = 0;
    stackTypes().clear();
    // The bad type as parent makes this the root of the element types.
    classTypeId = SoType::createType(SoType::badType(), "Element");
}

// The order of the calls fixes the indices. Inserting a class that opens a stack in the middle
// shifts the index of each stack opened after it, and a class that shares a stack must come after
// the one that opened it.
void SoElement::initElements() {
    // One row per class, in this order: a class that opens a stack takes the
    // next index; an OpenGL form shares its parent's stack.
    SoElement::initClass();                          //  1
    SoAccumulatedElement::initClass();               //  2
    SoReplacedElement::initClass();                  //  3
    SoInt32Element::initClass();                     //  4
    SoFloatElement::initClass();                     //  5
    SoCacheElement::initClass();                     //  6, stack 0
    SoClipPlaneElement::initClass();                 //  7, stack 1
    SoComplexityElement::initClass();                //  8, stack 2
    SoComplexityTypeElement::initClass();            //  9, stack 3
    SoCoordinateElement::initClass();                // 10, stack 4
    SoCreaseAngleElement::initClass();               // 11, stack 5
    SoDrawStyleElement::initClass();                 // 12, stack 6
    SoFocalDistanceElement::initClass();             // 13, stack 7
    SoFontNameElement::initClass();                  // 14, stack 8
    SoFontSizeElement::initClass();                  // 15, stack 9
    SoShapeStyleElement::initClass();                // 16, stack 10
    SoLazyElement::initClass();                      // 17, stack 11
    SoLightAttenuationElement::initClass();          // 18, stack 12
    SoLinePatternElement::initClass();               // 19, stack 13
    SoLineWidthElement::initClass();                 // 20, stack 14
    SoMaterialBindingElement::initClass();           // 21, stack 15
    SoModelMatrixElement::initClass();               // 22, stack 16
    SoNormalBindingElement::initClass();             // 23, stack 17
    SoNormalElement::initClass();                    // 24, stack 18
    SoOverrideElement::initClass();                  // 25, stack 19
    SoPickRayElement::initClass();                   // 26, stack 20
    SoPickStyleElement::initClass();                 // 27, stack 21
    SoPointSizeElement::initClass();                 // 28, stack 22
    SoProfileCoordinateElement::initClass();         // 29, stack 23
    SoProfileElement::initClass();                   // 30, stack 24
    SoProjectionMatrixElement::initClass();          // 31, stack 25
    SoShapeHintsElement::initClass();                // 32, stack 26
    SoSwitchElement::initClass();                    // 33, stack 27
    SoTextureCoordinateBindingElement::initClass();  // 34, stack 28
    SoTextureCoordinateElement::initClass();         // 35, stack 29
    SoTextureImageElement::initClass();              // 36, stack 30
    SoTextureMatrixElement::initClass();             // 37, stack 31
    SoTextureQualityElement::initClass();            // 38, stack 32
    SoTextureOverrideElement::initClass();           // 39, stack 33
    SoUnitsElement::initClass();                     // 40, stack 34
    SoViewVolumeElement::initClass();                // 41, stack 35
    SoViewingMatrixElement::initClass();             // 42, stack 36
    SoViewportRegionElement::initClass();            // 43, stack 37
    SoGLCacheContextElement::initClass();            // 44, stack 38
    // Joins stack 1, which SoClipPlaneElement opened in row 7, so that row has to come first.
    SoGLClipPlaneElement::initClass();               // 45, stack 1
    SoGLCoordinateElement::initClass();              // 46, stack 4
    SoGLDrawStyleElement::initClass();               // 47, stack 6
    SoGLLazyElement::initClass();                    // 48, stack 11
    SoGLLightIdElement::initClass();                 // 49, stack 39
    SoGLLinePatternElement::initClass();             // 50, stack 13
    SoGLLineWidthElement::initClass();               // 51, stack 14
    SoGLModelMatrixElement::initClass();             // 52, stack 16
    SoGLNormalElement::initClass();                  // 53, stack 18
    SoGLPointSizeElement::initClass();               // 54, stack 22
    SoGLProjectionMatrixElement::initClass();        // 55, stack 25
    SoGLRenderPassElement::initClass();              // 56, stack 40
    SoGLShapeHintsElement::initClass();              // 57, stack 26
    SoGLTextureCoordinateElement::initClass();       // 58, stack 29
    SoGLTextureEnabledElement::initClass();          // 59, stack 41
    SoGLTextureImageElement::initClass();            // 60, stack 30
    SoGLTextureMatrixElement::initClass();           // 61, stack 31
    SoGLUpdateAreaElement::initClass();              // 62, stack 42
    SoGLViewingMatrixElement::initClass();           // 63, stack 36
    SoGLViewportRegionElement::initClass();          // 64, stack 37
    // The third class on stack 16, after SoModelMatrixElement and SoGLModelMatrixElement.
    SoBBoxModelMatrixElement::initClass();           // 65, stack 16
    // Opens the last stack: indices 0 to 43 make 44 stacks for 66 classes.
    SoLocalBBoxMatrixElement::initClass();           // 66, stack 43
}

// Called for a class that opens a stack. Its type is stored at the returned index, which is how
// notEnabled later finds the class for a stack.
int SoElement::createStackIndex(SoType type) {
    std::vector<SoType>& types = stackTypes();
    // Makes the size equal to the next index, so push_back stores the type at exactly that
    // position.
    types.resize(static_cast<size_t>(nextStackIndex), SoType::badType());
    types.push_back(type);
    // Returns the index before the increment: the first stack is 0 and the counter always equals
    // the number of stacks opened.
    return nextStackIndex++;
}

SoElement::~SoElement() = default;

// The base hooks do nothing, so an element overrides just those it needs.
void SoElement::init(SoState*) {}

void SoElement::push(SoState*) {}

// The second argument is the element being popped, while this is the one below it; overrides use
// that to release what the popped depth held.
void SoElement::pop(SoState*, const SoElement*) {}

void SoElement::print(FILE*) const {}

// Access for writing: it records no cache dependency and has no class default to fall back on, so
// callers test for null before they write.
SoElement* SoElement::getElement(SoState* state, int stackIndex) {
    return state->getElement(stackIndex);
}

const SoElement* SoElement::getConstElement(SoState* state, int stackIndex) {
    const SoElement* elt = getConstElementNoCapture(state, stackIndex);
    // A value read while a cache is open becomes part of what that cache depends on. Without this
    // step the cache would still look valid after the value changed.
    if (state->isCacheOpen()) elt->captureThis(state);
    return elt;
}

// Does the lookup and the fallback but no capture, for callers such as
// SoGLCacheContextElement::get that test for null before capturing.
const SoElement* SoElement::getConstElementNoCapture(SoState* state, int stackIndex) {
    const SoElement* elt = state->getConstElement(stackIndex);
    return elt != nullptr ? elt : notEnabled(state, stackIndex);
}

// Chooses the answer for a stack with no element in the state. The default is built from the class
// that opened the stack, so stack 16 gives a plain SoModelMatrixElement and not its OpenGL form.
const SoElement* SoElement::notEnabled(SoState* state, int stackIndex) {
    const std::vector<SoType>& types = stackTypes();
    // An index outside the registered range gets the bad type, which the message and the early
    // return below rely on.
    SoType type = stackIndex >= 0 && static_cast<size_t>(stackIndex) < types.size()
                      ? types[static_cast<size_t>(stackIndex)]
                      : SoType::badType();
#ifndef NDEBUG
    // A node class forgot to enable this element for the action.
    SoAction* action = state->getAction();
    std::fprintf(stderr, "SoElement::getConstElement: %s (stack %d) is not enabled for %s\n",
                 type.isBad() ? "an element" : type.getName().getString(), stackIndex,
                 action != nullptr ? action->getTypeId().getName().getString() : "this state");
    // A string literal is a non-null pointer, so its negation is false: the assertion fires and
    // shows the text.
    assert(!"element read but not enabled");
#endif
    // Release builds answer the class default instead.
    std::vector<SoElement*>& defaults = defaultElements();
    // Also covers negative and too large indices, so the index is valid for the slots below.
    if (type.isBad()) return nullptr;
    // Grows just far enough: a first request for stack 20 makes 21 slots, all null until used.
    if (defaults.size() <= static_cast<size_t>(stackIndex))
        defaults.resize(static_cast<size_t>(stackIndex) + 1, nullptr);
    // A reference to the slot, so the new instance is stored for later calls. It is taken after
    // the resize, which may move the storage.
    SoElement*& elt = defaults[static_cast<size_t>(stackIndex)];
    if (elt == nullptr) {
        elt = static_cast<SoElement*>(type.createInstance());
        // Initialized once, with the state that asked first; later states get the instance as it
        // is. If no instance could be made, the slot stays null and the next read tries again.
        if (elt != nullptr) elt->init(state);
    }
    return elt;
}

// The checked form of captureThis, for callers that have not yet looked at whether a cache is
// open.
void SoElement::capture(SoState* state) const {
    if (state->isCacheOpen()) captureThis(state);
}

// SoCacheElement compares depths and adds this element just to the caches opened deeper than it
// was set.
void SoElement::captureThis(SoState* state) const { SoCacheElement::addElement(state, this); }

// For an element whose value builds on the one below, which then has to be a dependency too. The
// bottom element has nothing below it, hence the null test.
void SoElement::captureBelow(SoState* state) const {
    if (nextInStack != nullptr) nextInStack->captureThis(state);
}

// Uses the type of the instance, so a derived element yields its own class. The result has not
// been through init: copyMatchInfo fills in the fields that matches compares, and the caller owns
// it.
SoElement* SoElement::createSameType() const {
    return static_cast<SoElement*>(typeId.createInstance());
}
