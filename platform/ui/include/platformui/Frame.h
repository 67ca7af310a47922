#pragma once
// Frames of a multiple-document program: the main window with its menu bar,
// tool bars, status bar and the MDI area holding one child frame per open
// document window, and the static splitter grid child frames divide their
// client area with. The model keeps the layout; a backend mirrors it.

#include <platformui/Command.h>
#include <platformui/Image.h>
#include <platformui/Resources.h>
#include <platformui/Window.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat::ui {

class StatusBar : public Window {
public:
    struct Pane {
        ControlId id = 0;  // 0: the message pane
        std::string text;
        bool normal = false;  // drawn without the sunken border
    };
    explicit StatusBar(ControlId id = 59393) : Window(id) {}

    void setPanes(const std::vector<ControlId>& ids);
    const std::vector<Pane>& panes() const { return panes_; }
    // The index of pane `id`, or -1.
    int paneIndex(ControlId id) const;
    // Out-of-range indices change nothing.
    void setPaneText(int index, std::string text);
    void setPaneNormal(int index, bool normal);

private:
    std::vector<Pane> panes_;
};

// The stand-in image of a tool button until its artwork exists: a 16 x 16
// tile whose colour and marks come from the button's command id, so that
// the buttons of a bar look different.
Image placeholderToolImage(ControlId id);

class ToolBar : public Window {
public:
    // Buttons and separators as the layout file lists them.
    ToolBar(ControlId id, std::vector<MenuItem> buttons)
        : Window(id), buttons_(std::move(buttons)) {}
    const std::vector<MenuItem>& buttons() const { return buttons_; }
    // Shown in the floating bar's caption.
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }
    // The state each button showed at the last update.
    const CommandState* buttonState(ControlId id) const;
    void setButtonStates(std::vector<CommandState> states);
    // A button shown with an icon resource's picture in place of its own
    // (the save button's modified and clean states); 0 gives its own back.
    void setButtonIcon(ControlId id, int icon);
    int buttonIcon(ControlId id) const;

private:
    std::vector<MenuItem> buttons_;
    std::vector<CommandState> states_;
    std::map<ControlId, int> icons_;
    std::string caption_;
};

class MdiArea;

// A document window inside the MDI area.
class ChildFrame : public Window {
public:
    using Window::Window;
    MdiArea* area() const;
    // Called when the frame becomes active or stops being active; `other`
    // is the frame losing or gaining activation, or null.
    virtual void onMdiActivate(bool active, ChildFrame* other) {}
    // Asked before the frame's document goes: false keeps it.
    virtual bool canClose() { return true; }
};

class MdiArea : public Window {
public:
    explicit MdiArea(ControlId id = 0xE900) : Window(id) {}

    // Adopts a child frame and activates it.
    ChildFrame& addFrame(std::unique_ptr<ChildFrame> frame);
    // Destroys a frame; the next one becomes active.
    void removeFrame(ChildFrame& frame);
    const std::vector<ChildFrame*>& frames() const { return frames_; }
    ChildFrame* active() const { return active_; }
    void activate(ChildFrame* frame);
    // The frame after the active one, wrapping (Ctrl+F6).
    void activateNext();
    // Child frames fill the area (tabs rather than cascading windows).
    void layoutFrames();

protected:
    void onSize(Size) override { layoutFrames(); }

private:
    std::vector<ChildFrame*> frames_;
    ChildFrame* active_ = nullptr;
};

// The static splitter: rows and columns of panes with bars between them.
// A hidden row or column takes no room and hides its panes.
class SplitterGrid : public Window {
public:
    static constexpr int kBar = 6;
    struct Track {
        int minimum = 10, ideal = 0, current = 0;
        bool hidden = false;
        // The share of the splitter the track keeps when it is resized
        // (below 0: it keeps its ideal size in pixels).
        float share = -1.0f;
    };

    SplitterGrid(ControlId id, int rows, int columns);
    int rows() const { return int(rowInfo_.size()); }
    int columns() const { return int(colInfo_.size()); }

    // The pane id of a cell: 0xE900 + 16 * row + column.
    static ControlId paneId(int row, int column) { return 0xE900 + 16 * row + column; }
    // Puts a window in a cell (replacing the previous one); null when the
    // cell is outside the grid.
    Window* setPane(int row, int column, std::unique_ptr<Window> pane);
    Window* pane(int row, int column) const;
    // Exchanges two cells' windows.
    void swapPanes(int row1, int column1, int row2, int column2);

    const Track& rowInfo(int row) const { return rowInfo_.at(size_t(row)); }
    const Track& columnInfo(int column) const { return colInfo_.at(size_t(column)); }
    void setRowSize(int row, int ideal, int minimum);
    void setColumnSize(int column, int ideal, int minimum);
    void showRow(int row, bool on);
    void showColumn(int column, bool on);
    // The share of the splitter's height (width) that row (column) 0 has,
    // and setting it (kept through resizes and hiding); setting re-lays out.
    float rowFraction() const;
    float columnFraction() const;
    void setRowFraction(float fraction);
    void setColumnFraction(float fraction);
    // A drag of the bar after row (column) 0 to `at` (client pixels).
    void dragRowBar(int at);
    void dragColumnBar(int at);
    // The user dragged a bar (vertical: the bar between columns) to `at`.
    virtual void userDragBar(Orientation bar, int at);
    // The bar under a client point, if any.
    std::optional<Orientation> barAt(Point at) const;

    // Places the panes by the current sizes; the last shown row and column
    // take what is left.
    void layout();

protected:
    void onSize(Size) override { layout(); }

private:
    bool inGrid(int row, int column) const;
    static void fit(std::vector<Track>& tracks, int extent);
    std::vector<Track> rowInfo_, colInfo_;
    std::vector<Window*> cells_;
};

class MainWindow : public Window {
public:
    explicit MainWindow(ControlId id = 0);
    ~MainWindow() override;

    // Makes the window and its children live (the backend shows them).
    void create() { setLive(true); }

    void setMenuBar(MenuItem menu) { menuBar_ = std::move(menu); }
    const MenuItem& menuBar() const { return menuBar_; }
    MenuItem& menuBar() { return menuBar_; }
    // The menu bar changed after the window was shown.
    void menuBarChanged() { changed(Change::Items); }
    StatusBar& statusBar() { return *statusBar_; }
    MdiArea& mdi() { return *mdi_; }
    ToolBar& addToolBar(std::unique_ptr<ToolBar> bar);
    const std::vector<ToolBar*>& toolBars() const { return toolBars_; }
    ToolBar* toolBar(ControlId id) const;

    // Commands of the menus, tool bars and accelerators go through this.
    void setRouter(const CommandRouter* router) { router_ = router; }
    const CommandRouter* router() const { return router_; }
    // The state of a menu item or button now (the backend asks when a menu
    // opens and at idle time).
    CommandState commandState(ControlId id) const;
    // Updates every tool button's state.
    void updateToolBars();
    // Places the tool bars, the MDI area and the status bar.
    void layoutBars();

    // Files dropped on the window (the driver entry point).
    void userDropFiles(const std::vector<std::string>& paths) { onDropFiles(paths); }

protected:
    virtual void onDropFiles(const std::vector<std::string>&) {}
    bool onCommand(ControlId id, int code) override;
    void onSize(Size) override { layoutBars(); }

private:
    MenuItem menuBar_;
    StatusBar* statusBar_ = nullptr;
    MdiArea* mdi_ = nullptr;
    std::vector<ToolBar*> toolBars_;
    const CommandRouter* router_ = nullptr;
};

}  // namespace plat::ui
