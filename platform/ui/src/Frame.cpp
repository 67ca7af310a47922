/*
 * Keeps the state and geometry of the parts of a main window: status bar, tool bars, MDI area and
 * splitter. Windows own their children through addChild(), while the lists here hold plain
 * pointers into them, so an entry must go when its child is destroyed. MainWindow stacks the bars
 * around the MDI area, which gives its child frames its full size and shows the active one.
 * Command states are pulled from the router by updateToolBars(), and commands go back to it
 * through onCommand(). SplitterGrid turns row and column sizes into pane rectangles, and most of
 * its setters lay out again at once.
 */
#include <platformui/Frame.h>

#include <algorithm>

namespace plat::ui {

// ---- status bar and tool bars ----

void StatusBar::setPanes(const std::vector<ControlId>& ids) {
    panes_.clear();
    for (ControlId id : ids) panes_.push_back({id, "", false});
    changed(Change::Items);
}

// Gives the first match when an id occurs twice, and -1 when it is absent. The pane setters ignore
// -1, so a result can be passed on unchecked.
int StatusBar::paneIndex(ControlId id) const {
    for (size_t i = 0; i < panes_.size(); ++i)
        if (panes_[i].id == id) return int(i);
    return -1;
}

void StatusBar::setPaneText(int index, std::string text) {
    // An equal text stops here too, so setting the same text repeatedly sends no change notices.
    if (index < 0 || size_t(index) >= panes_.size() || panes_[size_t(index)].text == text) return;
    panes_[size_t(index)].text = std::move(text);
    changed(Change::Text);
}

void StatusBar::setPaneNormal(int index, bool normal) {
    if (index < 0 || size_t(index) >= panes_.size()) return;
    panes_[size_t(index)].normal = normal;
}

Image placeholderToolImage(ControlId id) {
    // A hue from the id, and its low twelve bits as a 4 x 3 pattern of marks.
    const unsigned h = unsigned(id) * 2654435761u;
    const Colour fill =
        rgb(96 + int(h >> 24) % 160, 96 + int(h >> 16 & 0xFF) % 160, 96 + int(h >> 8 & 0xFF) % 160);
    const Colour edge = rgb(64, 64, 64);
    Image image(16, 16, fill);
    for (int i = 0; i < 16; ++i) {
        image.setPixel(i, 0, edge);
        image.setPixel(i, 15, edge);
        image.setPixel(0, i, edge);
        image.setPixel(15, i, edge);
    }
    for (int bit = 0; bit < 12; ++bit) {
        if (!((unsigned(id) >> bit) & 1u)) continue;
        // Marks are 2 x 2 and end at x 12 and y 12 at the furthest, clear of the border. Id 5 has
        // bits 0 and 2 set, which puts marks at (2, 3) and (8, 3).
        const int x = 2 + (bit % 4) * 3, y = 3 + (bit / 4) * 4;
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) image.setPixel(x + dx, y + dy, edge);
    }
    return image;
}

// The pointer leads into states_, so the next setButtonStates() makes it invalid.
const CommandState* ToolBar::buttonState(ControlId id) const {
    for (const CommandState& s : states_)
        if (s.id() == id) return &s;
    return nullptr;
}

void ToolBar::setButtonStates(std::vector<CommandState> states) {
    states_ = std::move(states);
    changed(Change::Check);
}

// Zero or less removes the entry, and buttonIcon() then reports 0, its value for no icon.
void ToolBar::setButtonIcon(ControlId id, int icon) {
    const int before = buttonIcon(id);
    if (icon > 0)
        icons_[id] = icon;
    else
        icons_.erase(id);
    if (before != icon) changed(Change::Check);
}

int ToolBar::buttonIcon(ControlId id) const {
    const auto it = icons_.find(id);
    return it == icons_.end() ? 0 : it->second;
}

// ---- MDI ----

MdiArea* ChildFrame::area() const { return dynamic_cast<MdiArea*>(parent()); }

// The frame has to be in frames_ before activate(), which refuses frames it does not find there.
// Laying out first means it already has its size when it is shown.
ChildFrame& MdiArea::addFrame(std::unique_ptr<ChildFrame> frame) {
    ChildFrame* f = frame.get();
    addChild(std::move(frame));
    frames_.push_back(f);
    layoutFrames();
    activate(f);
    return *f;
}

void MdiArea::removeFrame(ChildFrame& frame) {
    auto it = std::find(frames_.begin(), frames_.end(), &frame);
    if (it == frames_.end()) return;
    const bool wasActive = active_ == &frame;
    // The frame hears of its deactivation while it still exists. Clearing active_ first keeps the
    // later activate() from calling into the destroyed frame as the old one.
    if (wasActive) {
        active_ = nullptr;
        frame.onMdiActivate(false, nullptr);
    }
    frames_.erase(it);
    destroyChild(frame);
    // The most recently added of the remaining frames takes over; removing an inactive frame
    // leaves the active one alone.
    if (wasActive && !frames_.empty()) activate(frames_.back());
}

// Null is allowed and leaves no frame active. active_ changes before the callbacks run, so they
// already see the new state; the old frame is told and hidden before the new one is shown and
// told.
void MdiArea::activate(ChildFrame* frame) {
    if (frame == active_) return;
    if (frame && std::find(frames_.begin(), frames_.end(), frame) == frames_.end()) return;
    ChildFrame* old = active_;
    active_ = frame;
    if (old) {
        old->onMdiActivate(false, frame);
        old->show(false);
    }
    if (frame) {
        frame->show(true);
        frame->onMdiActivate(true, old);
    }
}

void MdiArea::activateNext() {
    if (frames_.empty()) return;
    auto it = std::find(frames_.begin(), frames_.end(), active_);
    // Wraps from the last frame to the first, and also starts at the first when nothing is active.
    // With a single frame, already active, activate() then returns without doing anything.
    if (it == frames_.end() || ++it == frames_.end()) it = frames_.begin();
    activate(*it);
}

void MdiArea::layoutFrames() {
    const Rect r = rect();
    for (ChildFrame* f : frames_) f->setRect(Rect::xywh(0, 0, r.width(), r.height()));
}

// ---- splitter ----

SplitterGrid::SplitterGrid(ControlId id, int rows, int columns)
    : Window(id),
      rowInfo_(size_t(std::clamp(rows, 1, 16))),
      colInfo_(size_t(std::clamp(columns, 1, 16))),
      cells_(rowInfo_.size() * colInfo_.size(), nullptr) {}

bool SplitterGrid::inGrid(int row, int column) const {
    return row >= 0 && column >= 0 && row < rows() && column < columns();
}

// Takes ownership of the pane and destroys the one it replaces. Null comes back for a place
// outside the grid or a null pane, and the old pane then stays.
Window* SplitterGrid::setPane(int row, int column, std::unique_ptr<Window> pane) {
    if (!inGrid(row, column) || !pane) return nullptr;
    Window*& cell = cells_[size_t(row * columns() + column)];
    if (cell) destroyChild(*cell);
    cell = &addChild(std::move(pane));
    layout();
    return cell;
}

Window* SplitterGrid::pane(int row, int column) const {
    return inGrid(row, column) ? cells_[size_t(row * columns() + column)] : nullptr;
}

// Exchanges the cell pointers alone; both windows stay children of the grid, and layout() moves
// them to their new places.
void SplitterGrid::swapPanes(int row1, int column1, int row2, int column2) {
    if (!inGrid(row1, column1) || !inGrid(row2, column2)) return;
    std::swap(cells_[size_t(row1 * columns() + column1)],
              cells_[size_t(row2 * columns() + column2)]);
    layout();
}

// Fixes the size in pixels and drops an earlier fraction, as a negative share means none is set.
// Unlike the show and fraction setters it does not lay out, so panes move at the next layout().
void SplitterGrid::setRowSize(int row, int ideal, int minimum) {
    if (row < 0 || row >= rows()) return;
    Track& t = rowInfo_[size_t(row)];
    t.ideal = t.current = std::max(ideal, 0);
    t.minimum = std::max(minimum, 0);
    t.share = -1.0f;
}

void SplitterGrid::setColumnSize(int column, int ideal, int minimum) {
    if (column < 0 || column >= columns()) return;
    Track& t = colInfo_[size_t(column)];
    t.ideal = t.current = std::max(ideal, 0);
    t.minimum = std::max(minimum, 0);
    t.share = -1.0f;
}

void SplitterGrid::showRow(int row, bool on) {
    if (row < 0 || row >= rows()) return;
    rowInfo_[size_t(row)].hidden = !on;
    layout();
}

void SplitterGrid::showColumn(int column, bool on) {
    if (column < 0 || column >= columns()) return;
    colInfo_[size_t(column)].hidden = !on;
    layout();
}

namespace {
// A set fraction is returned as it is; otherwise the ideal size is measured against the extent, so
// 150 in 600 gives 0.25. An extent of 0 or less gives 0 instead of dividing by it.
float splitterShare(const SplitterGrid::Track& t, int extent) {
    if (t.share >= 0) return t.share;
    return extent > 0 ? std::clamp(float(t.ideal) / float(extent), 0.0f, 1.0f) : 0.0f;
}
}  // namespace

float SplitterGrid::rowFraction() const { return splitterShare(rowInfo_[0], rect().height()); }
float SplitterGrid::columnFraction() const { return splitterShare(colInfo_[0], rect().width()); }

void SplitterGrid::setRowFraction(float fraction) {
    rowInfo_[0].share = std::clamp(fraction, 0.0f, 1.0f);
    layout();
}

void SplitterGrid::setColumnFraction(float fraction) {
    colInfo_[0].share = std::clamp(fraction, 0.0f, 1.0f);
    layout();
}

// Stops short of the far edge by the width of the bar, so that the bar stays inside the window.
// Storing a fraction instead of pixels lets the split keep its proportion when the window is
// resized.
void SplitterGrid::dragRowBar(int at) {
    const int h = rect().height();
    if (h > 0) setRowFraction(float(std::clamp(at, 0, std::max(h - kBar, 0))) / float(h));
}

void SplitterGrid::dragColumnBar(int at) {
    const int w = rect().width();
    if (w > 0) setColumnFraction(float(std::clamp(at, 0, std::max(w - kBar, 0))) / float(w));
}

void SplitterGrid::userDragBar(Orientation bar, int at) {
    bar == Orientation::Vertical ? dragColumnBar(at) : dragRowBar(at);
}

// Positions are in the grid's own coordinates, as in layout(). A collapsed track 0 has current 0
// but is not hidden, so its bar can still be picked up at the edge. Where the two bars cross, the
// vertical one wins.
std::optional<Orientation> SplitterGrid::barAt(Point at) const {
    // Only the bars after row and column 0, and only while both sides show.
    auto after = [](const std::vector<Track>& tracks) {
        return tracks.size() > 1 && !tracks[0].hidden && !tracks[1].hidden ? tracks[0].current : -1;
    };
    const int x = after(colInfo_), y = after(rowInfo_);
    if (x >= 0 && at.x >= x && at.x < x + kBar) return Orientation::Vertical;
    if (y >= 0 && at.y >= y && at.y < y + kBar) return Orientation::Horizontal;
    return std::nullopt;
}

// Shown tracks take their ideal size in order, a bar after each but the
// last; the last shown one takes the rest. A track below its minimum
// collapses into its neighbour, as the classic splitter does.
void SplitterGrid::fit(std::vector<Track>& tracks, int extent) {
    int last = -1;
    for (size_t i = 0; i < tracks.size(); ++i)
        if (!tracks[i].hidden) last = int(i);
    int left = extent;
    for (size_t i = 0; i < tracks.size(); ++i) {
        Track& t = tracks[i];
        if (t.hidden) {
            t.current = 0;
        } else if (int(i) == last) {
            t.current = std::max(left, 0);
        } else {
            // A fraction is turned into pixels anew at each fit. With extent 600 and share 0.25
            // the first of two tracks gets 150 and the last one 450 - kBar; were the first track's
            // minimum 200, it would collapse and the last would get 600 - kBar.
            if (t.share >= 0) t.ideal = int(t.share * float(extent) + 0.5f);
            t.current = std::clamp(t.ideal, 0, std::max(left - kBar, 0));
            // Only current drops to 0. ideal is kept, so a track that collapsed for lack of room
            // comes back once the extent allows. The last shown track is not held to its minimum.
            if (t.current < t.minimum) t.current = 0;
            left -= t.current + kBar;
        }
    }
}

void SplitterGrid::layout() {
    const Rect r = rect();
    fit(rowInfo_, r.height());
    fit(colInfo_, r.width());
    int y = 0;
    for (int row = 0; row < rows(); ++row) {
        const Track& rt = rowInfo_[size_t(row)];
        int x = 0;
        for (int column = 0; column < columns(); ++column) {
            const Track& ct = colInfo_[size_t(column)];
            // Empty cells are skipped but their column still takes up its width. Hidden panes get
            // an empty rectangle, and a hidden track adds neither its size nor a bar to the
            // position.
            if (Window* p = pane(row, column)) {
                const bool shown = !rt.hidden && !ct.hidden;
                p->setRect(Rect::xywh(x, y, shown ? ct.current : 0, shown ? rt.current : 0));
                p->show(shown);
            }
            if (!ct.hidden) x += ct.current + kBar;
        }
        if (!rt.hidden) y += rt.current + kBar;
    }
}

// ---- main window ----

MainWindow::MainWindow(ControlId id) : Window(id) {
    // The casts are sound because addChild() returns the very object just made. layoutBars() uses
    // both pointers without a test, so they must exist from here on.
    mdi_ = static_cast<MdiArea*>(&addChild(std::make_unique<MdiArea>()));
    statusBar_ = static_cast<StatusBar*>(&addChild(std::make_unique<StatusBar>()));
}

MainWindow::~MainWindow() = default;

ToolBar& MainWindow::addToolBar(std::unique_ptr<ToolBar> bar) {
    auto* b = static_cast<ToolBar*>(&addChild(std::move(bar)));
    toolBars_.push_back(b);
    layoutBars();
    return *b;
}

ToolBar* MainWindow::toolBar(ControlId id) const {
    for (ToolBar* b : toolBars_)
        if (b->id() == id) return b;
    return nullptr;
}

CommandState MainWindow::commandState(ControlId id) const {
    // Without a router the command keeps the default state of a new CommandState.
    return router_ ? router_->update(id) : CommandState(id);
}

void MainWindow::updateToolBars() {
    for (ToolBar* bar : toolBars_) {
        std::vector<CommandState> states;
        // Other kinds of entry, which are not commands, are left out and have no state for
        // buttonState() to find.
        for (const MenuItem& b : bar->buttons())
            if (b.kind == MenuItem::Item) states.push_back(commandState(b.id));
        bar->setButtonStates(std::move(states));
    }
}

// Tool bars one row each across the top, the status bar at the bottom, the
// MDI area between them.
void MainWindow::layoutBars() {
    // GTK's tool button puts a frame and padding around a 16 pixel picture:
    // a lower bar cuts the picture's top and bottom off.
    constexpr int kBarHeight = 34, kStatusHeight = 22;
    const Rect r = rect();
    int top = 0;
    for (ToolBar* bar : toolBars_) {
        if (!bar->visible()) continue;
        bar->setRect(Rect::xywh(0, top, r.width(), kBarHeight));
        top += kBarHeight;
    }
    statusBar_->setRect(
        Rect::xywh(0, std::max(r.height() - kStatusHeight, top), r.width(), kStatusHeight));
    mdi_->setRect(Rect::xywh(0, top, r.width(), std::max(r.height() - kStatusHeight - top, 0)));
    mdi_->layoutFrames();
}

// False tells the caller that no router is set or that the router did not take the command.
bool MainWindow::onCommand(ControlId id, int) { return router_ && router_->route(id); }

}  // namespace plat::ui
