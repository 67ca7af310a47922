/*
 * Wraps either a block of OpenGL display lists or one texture object behind a reference count.
 * open() and close() bracket the recording, and call() replays the result and registers it with
 * the render cache being built. A name of 0 means OpenGL gave nothing, and the drawing methods
 * then do nothing.
 */
#include <scenecore/SoCacheElement.h>
#include <scenecore/SoGLCacheContextElement.h>
#include <scenecore/SoGLDisplayList.h>
#include <scenecore/SoGLRenderCache.h>
#include <scenecore/SoState.h>

#include <platformgl/Gl.h>

SoGLDisplayList::SoGLDisplayList(SoState* state, Type listType, int numToAllocate)
    : type(listType),
      num(listType == TEXTURE_OBJECT ? 1 : numToAllocate),
      context(SoGLCacheContextElement::get(state)) {
    if (type == TEXTURE_OBJECT) {
        GLuint texture = 0;
        gl::GenTextures(1, &texture);
        name = texture;
    } else if (num > 0) {
        name = gl::GenLists(num);
    }
}

SoGLDisplayList::~SoGLDisplayList() {
    if (name == 0) return;
    if (type == TEXTURE_OBJECT) {
        GLuint texture = name;
        gl::DeleteTextures(1, &texture);
    } else {
        gl::DeleteLists(name, num);
    }
}

void SoGLDisplayList::unref(SoState* state) {
    // The object goes to freeList() with the state rather than being deleted here, because its
    // OpenGL name belongs to one context.
    if (--refCount <= 0) SoGLCacheContextElement::freeList(state, this);
}

void SoGLDisplayList::open(SoState*, int index) {
    if (name == 0) return;
    if (type == TEXTURE_OBJECT)
        gl::BindTexture(GL_TEXTURE_2D, name + static_cast<GLuint>(index));
    else
        gl::NewList(name + static_cast<GLuint>(index), GL_COMPILE_AND_EXECUTE);
}

void SoGLDisplayList::close(SoState*) {
    if (name != 0 && type == DISPLAY_LIST) gl::EndList();
}

void SoGLDisplayList::call(SoState* state, int index) {
    if (name == 0) return;
    if (type == TEXTURE_OBJECT)
        gl::BindTexture(GL_TEXTURE_2D, name + static_cast<GLuint>(index));
    else
        gl::CallList(name + static_cast<GLuint>(index));
    // A cache under construction that calls this list must hold a reference to it, or the list
    // could vanish while that cache still names it.
    addDependency(state);
}

void SoGLDisplayList::addDependency(SoState* state) {
    if (state == nullptr || !state->isCacheOpen()) return;
    if (auto* cache = dynamic_cast<SoGLRenderCache*>(SoCacheElement::getCurrentCache(state)))
        cache->addNestedCache(this);
}
