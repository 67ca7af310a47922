#pragma once
// What the framework and the managers call on the program's document. The
// document class lives in the program and implements this.

#include <vector>

class KxDurationFinder;
class KxElement;
class KxElementId;
class SbVec2s;
class SoPath;
class ZvCullingGroup;
class ZvGroup;
class ZvViewpoint;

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
    // Gives the keyboard focus back to the editing viewer.
    virtual void focusViewer() {}
    // The group that is published ("DOC__PUBLISH_ROOT"), the one that keeps
    // the scene parts of effects still lacking assets ("DOC__NEED_ASSET"),
    // and the content group above both; null before they exist.
    virtual ZvGroup* getPublishRoot() { return nullptr; }
    virtual ZvGroup* getNeedAssetGroup() { return nullptr; }
    virtual ZvGroup* getContentGroup() { return nullptr; }
    // The document's scene manager binds the background at the path's end;
    // null unbinds.
    virtual void setBackgroundNode(SoPath*) {}
    // Makes these elements the selection, as the document's select does.
    virtual void selectElements(const std::vector<KxElement*>&, int, int) {}
    // The page's default viewpoint; null before it exists.
    virtual ZvViewpoint* getDefaultViewpoint() const { return nullptr; }
    // The document's sound duration finder, made on first use; null where
    // there is none.
    virtual KxDurationFinder* getDurationFinder() { return nullptr; }
    // Runs a command of the program's menus by its id (none here).
    virtual void doCommand(int) {}
    // Keeping assets' depths apart, off while a command rebuilds a group.
    virtual void setAdjustDepths(bool) {}
};
