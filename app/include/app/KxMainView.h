#pragma once
// The document's main view: the pane in which the page is edited in 3D. A
// thin host; its only child, the 3D editing viewer, draws and takes the
// events. It binds the page's background, keeps the transform editor over
// the selection, opens the property inspector on a double click with
// something selected and answers the next-pane command.

#include <framework/KxStageFramerServices.h>
#include <platformui/Command.h>
#include <platformui/Window.h>

#include <functional>
#include <memory>
#include <vector>

class KxAsset;
class KxBackgroundAsset;
class KxDoc;
class KxMainFrame;
class KxTarnelViewer;

class KxMainView : public plat::ui::Window {
public:
    KxMainView(KxDoc& doc, plat::ui::ControlId id = 0);
    ~KxMainView() override;

    // Registers the main view's maker in the view table.
    static void registerView();

    KxTarnelViewer& getViewer() { return *viewer; }
    KxDoc& getDocument() { return doc; }

    // Gives the viewer the scene and its first camera, turns it to the front
    // view and binds the page's background.
    void onInitialUpdate();
    // Gives the viewer the document's scene when it changed.
    void onUpdate();
    // Opens the property inspector when anything is selected.
    void showSelectionProperties();
    // Replaces the main frame's inspector (tests).
    void setInspectorOpener(std::function<void()> open) { openInspector = std::move(open); }

    // The commands the view answers; they come first along the route.
    const plat::ui::CommandMap& commands() const { return commandMap; }
    // The main view that hosts `doc`'s viewer, or null.
    static KxMainView* of(const KxDoc* doc);
    // The main frame the view lives in, or null.
    KxMainFrame* getMainFrame();
    KxStageFramerServices* getStageFramer() const { return stageFramer.get(); }
    // Activates the next document window; the view's own again when it is
    // the only one.
    void nextPane();

    // The first background asset of `assets`, or null.
    static KxBackgroundAsset* firstBackground(const std::vector<KxAsset*>* assets);

protected:
    void onSize(plat::ui::Size size) override;
    bool onMouse(const plat::ui::MouseEvent& event) override;

private:
    KxDoc& doc;
    KxTarnelViewer* viewer;  // a child window
    std::function<void()> openInspector;
    std::unique_ptr<KxStageFramerServices> stageFramer;
    plat::ui::CommandMap commandMap;
};
