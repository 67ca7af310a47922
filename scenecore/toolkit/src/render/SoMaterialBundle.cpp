/*
 * Sends material to OpenGL for a shape while it draws. The first send goes through
 * accessElements(), which sets up the lazy element, and later ones send a diffuse colour only when
 * the index changes. The destructor undoes what was switched on and marks the colour as unknown.
 */
#include <scenecore/SoAction.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLLazyElement.h>
#include <scenecore/SoMaterialBundle.h>
#include <scenecore/SoState.h>

SoBundle::SoBundle(SoAction* action) : state(action->getState()) {}

SoMaterialBundle::SoMaterialBundle(SoAction* action) : SoBundle(action) {
    colorOnly = SoLazyElement::getLightModel(state) == SoLazyElement::BASE_COLOR;
    // Any shape makes the separator around it a caching candidate.
    SoGLCacheContextElement::shouldAutoCache(state, SoGLCacheContextElement::DO_AUTO_CACHE);
}

SoMaterialBundle::~SoMaterialBundle() {
    // OpenGL's colour no longer matches the element.
    if (sentByIndex && lazyElt != nullptr) lazyElt->reset(state, SoLazyElement::DIFFUSE_MASK);
    if (fastColor) SoLazyElement::setColorMaterial(state, FALSE);
}

// Prepares for a shape that issues several colours itself: marking them as sent by index makes the
// destructor reset the diffuse state.
void SoMaterialBundle::setUpMultiple() {
    if (firstTime) accessElements(FALSE, FALSE);
    sentByIndex = TRUE;
}

void SoMaterialBundle::accessElements(SbBool isBetweenBeginEnd, SbBool isForced) {
    firstTime = FALSE;
    const SoLazyElement* lazy = SoLazyElement::getInstance(state);
    numMaterials = lazy != nullptr ? lazy->getNumDiffuse() : 1;
    // Several colours on a lit shape go through glColor with colour material.
    if (!isBetweenBeginEnd && !colorOnly && numMaterials >= 2 && !isForced) {
        // Colour material has to be switched before glBegin, hence the test of isBetweenBeginEnd.
        SoLazyElement::setColorMaterial(state, TRUE);
        fastColor = TRUE;
    }
    lazyElt = SoGLLazyElement::getInstance(state);
    if (lazyElt != nullptr)
        lazyElt->send(state, colorOnly ? uint32_t(SoGLLazyElement::ONLY_DIFFUSE_MASK)
                                       : uint32_t(SoLazyElement::ALL_MASK));
}

void SoMaterialBundle::reallySend(int index, SbBool isBetweenBeginEnd, SbBool isForced) {
    if (firstTime) {
        accessElements(isBetweenBeginEnd, isForced);
        // The send in accessElements() already covers index 0; another first index still has to be
        // sent below.
        if (index == 0) {
            lastIndex = 0;
            return;
        }
    }
    if (index == lastIndex) return;
    if (lazyElt != nullptr) lazyElt->sendDiffuseByIndex(index);
    sentByIndex = TRUE;
    lastIndex = index;
}
