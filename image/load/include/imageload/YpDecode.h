#pragma once
// The authoring build of the image API: the declarations of imagebase, seen
// with YP_AUTHORING_BUILD, which imageload gives every client.

#include <imagebase/YpDecode.h>
