#pragma once
// What the framework and the managers call on the program's document. The
// document class lives in the program and implements this.

class KxElementId;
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
    // Keyboard accelerators off while text is typed into a sub-selected
    // text asset: on for such an id, and off.
    virtual void updateTypingMode(const KxElementId*) {}
    virtual void setTypingMode(bool) {}
};
