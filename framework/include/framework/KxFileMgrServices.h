#pragma once
// What the framework calls on the document's file manager: URLs made
// relative to the project file while it is saved, and absolute again after
// reading, and the same for plain local paths. The file manager implements
// this.

#include <basics/QbString.h>

class KxFileMgrServices {
public:
    virtual ~KxFileMgrServices() = default;
    virtual QbString convertURLToRelative(const QbString& url) = 0;
    virtual QbString convertURLToAbsolute(const QbString& url) = 0;
    virtual QbString convertPathToRelative(const QbString& path) { return path; }
    virtual QbString convertPathToAbsolute(const QbString& path) { return path; }
};
