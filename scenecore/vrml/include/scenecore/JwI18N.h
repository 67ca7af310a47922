#pragma once
// Numbered, localized texts for the node and world-editing layers, asked for
// without knowing where they come from: the library installs its module's
// look-up here when it loads. Texts are UTF-8.

#include <scenecore/SbString.h>

class JwI18N {
public:
    // Answers the text of an id, or null when it has none.
    using LookupCB = const char*(void* userData, unsigned int id);

    JwI18N() = delete;

    static void setStringLookupCallback(LookupCB* callback, void* userData);
    // The text, never null: "undefined resource <id>!" when there is none.
    // The buffer is overwritten by the next look-up.
    static const char* getString(unsigned int id);
    static void getString(SbString& text, unsigned int id);
    // The text of an id, or null when there is none (same buffer rule).
    static const char* findString(unsigned int id);

private:
    static inline LookupCB* lookup = nullptr;
    static inline void* lookupData = nullptr;
};
