#pragma once
// Registers the OpenGL back-end installed beside the running program
// (../lib/librender_gl.so) in the process's registry store, as an
// installation would: for programs that draw a world without a set-up.

#include <platform/Module.h>

#include <memory>

// Whether the back-end registered; `backEnd` keeps its module loaded.
bool ypRegisterBundledRenderer(std::unique_ptr<plat::Module>& backEnd);
