#pragma once
// Every live format object, so that a format whose module stayed loaded
// through kvlShutdown can be found again.

class kvlFormat;

struct kvlFormatList {
    static void add(kvlFormat* format);
    static void remove(kvlFormat* format);
    // A live format of that name (case ignored) that belongs to no entry.
    static kvlFormat* findUnattached(const char* name);
};
