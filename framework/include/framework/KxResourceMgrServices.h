#pragma once
// What the framework and the managers call on the resource manager: texts
// by module and string id. The resource manager implements this.

#include <basics/QbString.h>

class KxResourceMgrServices {
public:
    virtual ~KxResourceMgrServices() = default;
    // False, leaving `text` alone, when the module or the string is missing.
    virtual bool LoadStringA(const QbString& module, unsigned int stringId, QbString& text) = 0;
};
