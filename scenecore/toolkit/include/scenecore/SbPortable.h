#pragma once
// Run-time helpers the toolkit calls by its own names, so that they never
// collide with the C library's functions of the same purpose. Views and
// editing draggers use trunc; the camera's jitter sampling uses drand48; the
// scene-file streams and the class-module loader use the path helpers.

#include <scenecore/SbBasic.h>

namespace SbPortable {

// x rounded toward zero.
double trunc(double x);

// A pseudo-random number in [0, 1] from the C library's rand(), sharing its
// generator and seed (srand).
double drand48();

// TRUE for a path starting with '/'; FALSE for a null or empty one.
SbBool isAbsolutePath(const char* path);

// A malloc'ed copy of path for opening files (the caller frees it with free);
// POSIX paths need no rewriting. A null path gives a null copy.
void dupNativePath(const char* path, char*& copy);

}  // namespace SbPortable
