#pragma once
// The operations through which the engine calls its host (the browser
// plug-in or another embedding program), one object per player instance.
// Here the thread creation of a scene's Transaction Manager; the host's other
// operations join it.

#include <portthread/KqrThreadManager.h>

class YpHostServices {
public:
    virtual ~YpHostServices();

    // Creates, without starting, a thread that runs entry(argument); the
    // values 3, 1, 3 are the engine's creation values. Null when no thread
    // can be made.
    virtual KqrThread* createThread(KqrThread::Entry entry, void* argument, int a, int b,
                                    int c) = 0;
};
