#pragma once
// Names the OpenGL context a render traversal draws into, with the render
// action's delayed-transparency and remote-rendering flags and the bits in
// which nodes ask for (or against) automatic render caching. Display lists
// and texture objects released while another context is current wait here
// until their own context is set again.

#include <scenecore/SoSubElement.h>

class SoGLDisplayList;

class SoGLCacheContextElement : public SoElement {
    SO_ELEMENT_HEADER(SoGLCacheContextElement)
    // Auto-cache bits.
    enum AutoCache { DO_AUTO_CACHE = 1, DONT_AUTO_CACHE = 2 };

    static void initClass();

    // Writes the top element (no push) and deletes what waited for `context`.
    static void set(SoState* state, int context, SbBool twoPassTransparency,
                    SbBool remoteRendering);
    static int get(SoState* state);

    // A stable id for an extension name, for extSupported.
    static int getExtID(const char* name);
    // Whether the current context lists the extension; asked once per context.
    static SbBool extSupported(SoState* state, int extID);
    // Whether mipmapped textures are fast on the current context's board.
    static SbBool areMipMapsFast(SoState* state);

    static void shouldAutoCache(SoState* state, int bits);
    static void setAutoCacheBits(SoState* state, int bits);
    // Answers the bits and starts them again from the remote-rendering flag.
    static int resetAutoCacheBits(SoState* state);
    static SbBool getIsRemoteRendering(SoState* state);

    // Display-list objects waiting for their context to be set again.
    static int getNumWaitingLists();
    // The OpenGL context of `context` is gone, and its lists and textures
    // with it: the objects that named them are dropped without OpenGL
    // calls, now and when they are released later.
    static void releaseContext(int context);

    void init(SoState* state) override;
    SbBool matches(const SoElement* elt) const override;
    SoElement* copyMatchInfo() const override;

private:
    friend class SoGLDisplayList;
    // Deletes `list` now when `state` draws into its context, else keeps it waiting.
    static void freeList(SoState* state, SoGLDisplayList* list);
    static SoGLCacheContextElement* getTop(SoState* state);

    int context = 0;
    SbBool twoPass = FALSE;
    SbBool remote = FALSE;
    int autoCacheBits = 0;
};
