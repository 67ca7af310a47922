#pragma once
// What the framework and the managers call on the program's document. The
// document class lives in the program and implements this.

class SbVec2s;
class ZvCullingGroup;

class KxDocServices {
public:
    virtual ~KxDocServices() = default;
    // Retitles the window and tells the main frame when the flag changes.
    virtual void SetModifiedFlag(bool modified) = 0;
    // The root group of the document's scene; null before it exists.
    virtual ZvCullingGroup* getRootGroup() { return nullptr; }
    // The window size of the editing viewer; false without a viewer.
    virtual bool getViewerWindowSize(SbVec2s&) { return false; }
};
