/*
 * Generates the engine-pointer fields from a shared macro, passing in how a write reference is
 * counted.
 */
#include <scenecore/SoEngine.h>
#include <scenecore/SoMFEngine.h>
#include <scenecore/SoSFEngine.h>

#include "SoObjectFieldSource.h"

namespace {
void countEngine(SoOutput* out, SoEngine* engine) { engine->addWriteReference(out, false); }
}  // namespace

SO_OBJECT_FIELD_SOURCE(Engine, countEngine)
