#pragma once
// What the framework and the managers call on the program's document. The
// document class lives in the program and implements this.

class KxDocServices {
public:
    virtual ~KxDocServices() = default;
    // Retitles the window and tells the main frame when the flag changes.
    virtual void SetModifiedFlag(bool modified) = 0;
};
