#pragma once
// The toolkit's truth type and its two values. Toolkit calls answer TRUE or
// FALSE as ints, the way stored data and callers across the suite expect.

typedef int SbBool;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
