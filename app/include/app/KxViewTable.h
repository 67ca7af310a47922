#pragma once
// The views a child frame shows in its panes, by view id. The main,
// preview and wiring views register their makers here when their libraries
// start; a pane whose view has not registered is an empty window.

#include <platformui/Window.h>

#include <functional>
#include <memory>

class KxDoc;

enum KxViewId { kxMainViewId = 1, kxPreviewViewId = 2, kxWiringViewId = 3 };

class KxViewTable {
public:
    using Maker = std::function<std::unique_ptr<plat::ui::Window>(KxDoc& doc, int paneId)>;

    // Replaces the maker of a view id; an empty maker removes it.
    static void registerView(int viewId, Maker maker);
    static bool hasView(int viewId);
    // The view of `viewId` for `doc` with the pane's id, or an empty window.
    static std::unique_ptr<plat::ui::Window> makeView(int viewId, KxDoc& doc, int paneId);
};
