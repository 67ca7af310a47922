#include <platformgl/GlReal.h>

#include "GlTables.h"

#include <GL/glx.h>

namespace plat {

const GlDispatch* glRealDispatch(std::string* missing) {
    static const GlResolvedTable table([](const char* name) {
        return reinterpret_cast<void*>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
    });
    return table.get(missing);
}

}  // namespace plat
