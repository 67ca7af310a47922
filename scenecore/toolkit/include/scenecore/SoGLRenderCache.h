#pragma once
// A render cache: an OpenGL display list compiled while a separator's
// children rendered, with the lazy material state the list relied on and
// left behind, so that it is replayed only where it draws the same thing.
// Made, opened and closed by SoGLCacheList.

#include <cstdint>
#include <vector>

#include <scenecore/SoCache.h>
#include <scenecore/SoGLLazyElement.h>

class SoGLDisplayList;

class SoGLRenderCache : public SoCache {
public:
    explicit SoGLRenderCache(SoState* state);

    // Starts compiling (the children draw while they are compiled). FALSE,
    // with nothing opened, when OpenGL gives no display list.
    SbBool open(SoState* state);
    void close();
    // Replays the list and tells the state what OpenGL holds afterwards.
    void call(SoState* state);
    // Also sends what the list expects OpenGL to hold already.
    SbBool isValid(const SoState* state) const override;
    // Keeps a list that the compiled list calls alive with this cache.
    void addNestedCache(SoGLDisplayList* list);

    SbBool isOpen() const { return openFlag; }
    const SoGLDisplayList* getDisplayList() const { return list; }
    uint32_t getCheckGLMask() const { return checkGLMask; }
    uint32_t getCheckStateMask() const { return checkStateMask; }
    uint32_t getSendFirstMask() const { return sendFirstMask; }

protected:
    void destroy(SoState* state) override;
    ~SoGLRenderCache() override;

private:
    friend class SoGLLazyElement;

    SoGLDisplayList* list = nullptr;
    SbBool openFlag = FALSE;
    std::vector<SoGLDisplayList*> nestedLists;
    SoState* state = nullptr;
    SoGLLazyElement* lazyCopy = nullptr;
    SoGLLazyElement::GLLazyState glState;
    uint32_t checkGLMask = 0;
    uint32_t checkStateMask = 0;
    uint32_t sendFirstMask = 0;
};
