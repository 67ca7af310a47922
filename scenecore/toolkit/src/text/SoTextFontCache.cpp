/*
 * Finds, checks and releases font caches whose fonts live in one context per family. The font
 * library works on whatever context and font are current, so the validity test switches to the
 * cache's own before anything else. A new cache takes its first reference in the constructor but
 * can be found only once join has listed it. destroy takes it off the list and frees the font
 * unless another listed cache holds the same one.
 */
#include <algorithm>

#include <scenecore/SoElement.h>
#include <scenecore/SoFontNameElement.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoState.h>

#include "SoTextFontCache.h"

SbBool SoTextFontCache::makeContextCurrent(Family& family) {
    // A failed creation is remembered, so later calls return at once instead of trying again.
    if (family.contextFailed) return FALSE;
    if (family.context == nullptr) {
        family.context = flCreateContext(0, 0, 0, 1.0f, 1.0f, nullptr);
        if (family.context == nullptr) {
            family.contextFailed = true;
            return FALSE;
        }
        flMakeCurrentContext(family.context);
        // The hint is set once, on the new context, which has to be current first.
        flSetHint(family.hint, family.hintValue);
        return TRUE;
    }
    if (flGetCurrentContext() != family.context) flMakeCurrentContext(family.context);
    return TRUE;
}

SoTextFontCache* SoTextFontCache::findValid(Family& family, SoState* state, SbBool forRender) {
    for (SoTextFontCache* cache : family.caches) {
        if (!cache->isValidFor(state, forRender)) continue;
        // The caller owns this reference and must release it.
        cache->ref();
        cache->makeFontCurrent();
        return cache;
    }
    return nullptr;
}

SbName SoTextFontCache::currentFontName(SoState* state) {
    const SbName& name = SoFontNameElement::get(state);
    if (name == SoFontNameElement::getDefault()) return SbName("Times New Roman");
    return name;
}

SoTextFontCache::SoTextFontCache(SoState* state, Family& owner) : SoCache(state), family(owner) {
    ref();
}

SoTextFontCache::~SoTextFontCache() = default;

void SoTextFontCache::destroy(SoState* state) {
    auto& caches = family.caches;
    // Leaving the list first means the search below sees only other caches; otherwise this one
    // would always count as a sharer and the font would never be freed.
    caches.erase(std::remove(caches.begin(), caches.end(), this), caches.end());
    if (font != nullptr) {
        if (family.context != nullptr) flMakeCurrentContext(family.context);
        bool shared = std::any_of(caches.begin(), caches.end(),
                                  [this](const SoTextFontCache* c) { return c->font == font; });
        if (!shared) flDestroyFont(font);
    }
    SoCache::destroy(state);
}

SbBool SoTextFontCache::isValidFor(SoState* state, SbBool forRender) const {
    makeFontCurrent();
    if (!isValid(state)) return FALSE;
    return !forRender || listsBelongTo(SoGLCacheContextElement::get(state));
}

void SoTextFontCache::makeFontCurrent() const {
    if (family.context != nullptr && flGetCurrentContext() != family.context)
        flMakeCurrentContext(family.context);
    if (font != nullptr && flGetCurrentFont() != font) flMakeCurrentFont(font);
}

void SoTextFontCache::depend(SoState* state, int stackIndex) {
    // An element missing from the state is skipped and adds no dependency.
    if (const SoElement* elt = state->getConstElement(stackIndex)) addElement(elt);
}

void SoTextFontCache::openFont(const SbName& name, const float scale[4]) {
    font = flCreateFont(name.getString(), scale, 0, 0, nullptr);
    // The name test avoids asking twice for the same font. If the fallback fails too, font stays
    // null and hasFont reports FALSE.
    if (font == nullptr && name != SbName("Times New Roman"))
        font = flCreateFont("Times New Roman", scale, 0, 0, nullptr);
    if (font != nullptr) flMakeCurrentFont(font);
}
