#pragma once
// A list of commands that holds a reference on each: the command manager's
// execution stack and the undo buffer's undo and redo lists.

#include <scenecore/JwCommand.h>
#include <scenecore/SoBaseList.h>

class JwCommandList : public SoBaseList {
public:
    JwCommandList() = default;
    JwCommand* operator[](int index) const { return static_cast<JwCommand*>(get(index)); }
    void append(JwCommand* command) { SoBaseList::append(command); }
};
