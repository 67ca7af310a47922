/*
 * Turns numeric ids into message text through one registered callback. Without a callback or text,
 * getString yields a placeholder such as "undefined resource 12!".
 */
#include <scenecore/JwI18N.h>

#include <string>

void JwI18N::setStringLookupCallback(LookupCB* callback, void* userData) {
    lookup = callback;
    lookupData = userData;
}

const char* JwI18N::getString(unsigned int id) {
    // One buffer, overwritten by each look-up (callers copy what they keep).
    static std::string buffer(4096, '\0');
    const char* text = lookup != nullptr ? lookup(lookupData, id) : nullptr;
    if (text != nullptr)
        buffer.assign(text);
    else
        buffer.assign("undefined resource ").append(std::to_string(id)).append("!");
    return buffer.c_str();
}

const char* JwI18N::findString(unsigned int id) {
    // Asks the callback first, so a missing text gives null rather than the placeholder; a found
    // text is looked up twice.
    if (lookup == nullptr || lookup(lookupData, id) == nullptr) return nullptr;
    return getString(id);
}

void JwI18N::getString(SbString& text, unsigned int id) { text = getString(id); }
