# The render glue the node classes call: the render action (matrix stack,
# view-volume culling, lights and fog of a frame), the camera, and the
# interfaces of the pick, pointer and collision traversals.
list(APPEND PLAYERCORE_SOURCES
  src/render/ImageApi.h
  src/render/YpRenderAction.cpp
  src/render/YpCamera.cpp
  src/render/YpTraversalActions.cpp)
list(APPEND PLAYERCORE_HEADERS
  include/playercore/YpRenderAction.h
  include/playercore/YpCamera.h
  include/playercore/YpPickAction.h
  include/playercore/YpPointerAction.h
  include/playercore/YpCollisionAction.h)
