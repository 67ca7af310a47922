#pragma once
// Registers the render back-ends installed beside the running program
// (../lib/librender_gl.so and, where built, ../lib/librender_d3d.so) in the
// process's registry store, as an installation would: for programs that draw
// a world without a set-up.

#include <platform/Module.h>

#include <memory>

// Whether the OpenGL back-end registered; `backEnd` keeps its module loaded
// (the Direct3D one, optional, stays loaded for the process).
bool ypRegisterBundledRenderer(std::unique_ptr<plat::Module>& backEnd);

// Stores the renderer preference, "OpenGL" or "D3D", in the process's
// registry store; false for any other name.
bool ypChooseRenderer(const char* name);
