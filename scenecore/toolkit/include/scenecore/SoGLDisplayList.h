#pragma once
// One run of OpenGL display lists or one texture object, with the cache
// context it was made in. Reference counted and shared by render caches,
// texture nodes and the stipple patterns; deleted only while its own
// context is current (see SoGLCacheContextElement).

#include <scenecore/SbBasic.h>

class SoState;

class SoGLDisplayList {
public:
    enum Type { DISPLAY_LIST = 0, TEXTURE_OBJECT = 1 };

    // Takes the context from the state. A run that OpenGL refused has
    // first index 0 (isValid() FALSE): opening, closing and calling it do
    // nothing.
    SoGLDisplayList(SoState* state, Type type, int numToAllocate = 1);
    SoGLDisplayList(const SoGLDisplayList&) = delete;
    SoGLDisplayList& operator=(const SoGLDisplayList&) = delete;

    void ref() { ++refCount; }
    // At 0 the objects are deleted when `state` draws into their context,
    // and otherwise when that context is next set.
    void unref(SoState* state = nullptr);

    void open(SoState* state, int index = 0);
    void close(SoState* state);
    void call(SoState* state, int index = 0);
    // Keeps this list alive as long as the render cache being built.
    void addDependency(SoState* state);

    Type getType() const { return type; }
    int getFirstIndex() const { return static_cast<int>(name); }
    int getNumAllocated() const { return num; }
    int getContext() const { return context; }
    int getRefCount() const { return refCount; }
    SbBool isValid() const { return name != 0; }

private:
    friend class SoGLCacheContextElement;
    ~SoGLDisplayList();

    Type type;
    unsigned int name = 0;
    int num;
    int refCount = 0;
    int context;
};
