/*
 * Paints the dashboard strip into image_ and ties it to a window. paint() lays the background,
 * then the items, the viewpoint name and the text rows; the dashboard window calls it for its
 * paint message and passes pointer, timer and posted messages to the panel, while drawStrip()
 * hands out the same pixels without needing a window. loadArtwork() brings the position tables,
 * but the pictures are decoded at the first copy or hit test and shared between panels. The window
 * belongs to its parent, so releaseWindow() cuts the link in both directions before the panel
 * goes.
 */
#include <playerui/YpWin32ControlPanel.h>

#include <playercore/YpView.h>

#include <playerui/YpWin32Window.h>

#include <playerbase/YpLog.h>
#include <playerbase/YpString.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include <platformui/Canvas.h>
#include <platformui/Controls.h>
#include <platformui/Cursor.h>
#include <platformui/FontImageCanvas.h>
#include <platformui/GlWindow.h>
#include <platformui/Menu.h>
#include <platformui/Resources.h>
#include <platformui/Window.h>

namespace {
// A coordinate with bit 15 set stands for "no picture".
bool dashNoPicture(uint32_t pos) { return (pos & 0x8000u) || (pos & 0x80000000u); }
// Both halves must carry the mark here, as in 0x80008000, while dashNoPicture is content with
// either.
bool dashNoMask(uint32_t pos) { return (pos & 0x8000u) && (pos & 0x80000000u); }
// The low half is x and the high half y: 0x00100020 is x 32, y 16.
int dashX(uint32_t pos) { return int(pos & 0xFFFF); }
int dashY(uint32_t pos) { return int(pos >> 16); }
constexpr plat::ui::Colour kDashBlank = 0x3C342C;
constexpr plat::ui::Colour kDashText = 0xF0F0F0;
constexpr plat::ui::Colour kDashDisabledText = 0xA0A0A0;

// The engine's string of that id as a number of points, or the fallback.
int dashPoints(const plat::ui::ResourceModule* module, unsigned id, int fallback) {
    const auto text = module ? module->string(id) : std::nullopt;
    if (!text) return fallback;
    // atoi gives 0 for text that is no number, so such a string takes the fallback like one
    // outside 1 to 99.
    const int points = std::atoi(text->c_str());
    return points > 0 && points < 100 ? points : fallback;
}

std::string dashText(YpString* text) {
    // Takes over the string: it is copied and then deleted here, so callers must not use it
    // afterwards. Null gives empty text.
    std::string out = text ? text->getString() : "";
    ypDeleteString(text);
    return out;
}

// At most `count` characters of UTF-8 text, never cutting one in two.
std::string dashFirstCharacters(const std::string& text, size_t count) {
    // i counts bytes and n characters. A two-byte letter moves i by two and n by one, because the
    // inner loop steps over bytes of the form 10xxxxxx.
    size_t i = 0, n = 0;
    while (i < text.size() && n < count) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        ++n;
    }
    return text.substr(0, i);
}
}  // namespace

// The dashboard's window: turns the window's messages into the dashboard's
// calls and shows its image.
class YpDashboardWindow : public plat::ui::CanvasWindow {
public:
    explicit YpDashboardWindow(YpWin32ControlPanel& panel) : panel_(&panel) {}
    // The parent owns this window, which can therefore outlive the panel. After this call the
    // handlers find a null panel_ and leave it alone.
    void forget() { panel_ = nullptr; }

protected:
    void onPaint(plat::ui::Canvas& canvas) override {
        if (!panel_) return;
        panel_->paint();
        const plat::ui::Image& image = panel_->image();
        // An all-black mask lets the whole picture through, so this is a plain copy.
        canvas.maskedImage(image, plat::ui::Image(image.width(), image.height(), 0), {0, 0});
    }
    bool onMouse(const plat::ui::MouseEvent& e) override {
        if (!panel_) return false;
        using plat::ui::MouseAction;
        switch (e.action) {
            case MouseAction::Move:
                pointerInside_ = true;
                // Starts the poll that onTimer() ends once Leave has cleared pointerInside_.
                setTimer(YpWin32ControlPanel::kLeaveTimer, YpWin32ControlPanel::kLeaveMs);
                panel_->onMouseMove(e.at.x, e.at.y);
                break;
            // Only noted here; the panel hears of it at the next tick of the leave timer, unless
            // the pointer has moved back in by then.
            case MouseAction::Leave: pointerInside_ = false; return true;
            case MouseAction::LeftDown:
                // With the mouse captured, a drag and its release still arrive here when the
                // pointer is outside the strip. The double click captures as well, since a LeftUp
                // ends it too.
                captureMouse();
                panel_->onButtonDown(e.at.x, e.at.y);
                break;
            case MouseAction::LeftUp:
                releaseMouse();
                panel_->onButtonUp(e.at.x, e.at.y);
                // Keys go on to the world, not to the dashboard clicked.
                if (hasFocus() && parent()) parent()->setFocus();
                break;
            case MouseAction::LeftDouble:
                captureMouse();
                panel_->onDoubleClick(e.at.x, e.at.y);
                break;
            default: return false;
        }
        invalidate();
        return true;
    }
    void onTimer(int id) override {
        if (panel_ && id == YpWin32ControlPanel::kBlinkTimer) {
            panel_->blinkTick();
            invalidate();
        }
        // The pointer left without a move over the 3D window: the rows and
        // the hovered item still clear.
        if (panel_ && id == YpWin32ControlPanel::kLeaveTimer && !pointerInside_) {
            // The timer stops first, so the panel is told once per departure.
            killTimer(YpWin32ControlPanel::kLeaveTimer);
            panel_->onMouseLeave();
            invalidate();
        }
    }
    void onUser(unsigned msg, intptr_t a, intptr_t b) override {
        // The counterpart of postRequest(), which adds kFirstMessage: messages first to first + 19
        // become requests 0 to 19.
        const unsigned first = YpControlPanel::kFirstMessage;
        if (panel_ && msg >= first && msg < first + 20) {
            panel_->processMessage(int(msg - first), a, b);
            invalidate();
        }
    }
    void onSize(plat::ui::Size size) override {
        if (panel_) panel_->resize(size.width, size.height);
    }

private:
    YpWin32ControlPanel* panel_;
    bool pointerInside_ = false;
};

YpWin32ControlPanel::YpWin32ControlPanel(YpView* view) : YpControlPanel(view) {}

YpWin32ControlPanel::~YpWin32ControlPanel() {
    // The window must lose its pointer to this panel before the members it paints from are
    // destroyed.
    closeWindow();
    art_.unload();
}

int YpWin32ControlPanel::createWindow(const YpWindowDescription& parent) {
    // Without a parent the panel stays windowless, and a second call does not replace a window
    // that exists.
    if (!parent_ || window_) return 0;
    auto window = std::make_unique<YpDashboardWindow>(*this);
    {
        // The plain pointer is taken before ownership moves to the parent, and under the mutex
        // because postRequest() may read it on another thread.
        std::lock_guard<std::mutex> lock(windowMutex_);
        window_ = window.get();
    }
    parent_->addChild(std::move(window));
    window_->setCursor(plat::ui::Cursor::arrow());
    placeWindow();
    window_->show(isVisible());
    return 0x21000001;
}

void YpWin32ControlPanel::closeWindow() {
    // Shutting down comes first, while the window is still there; releaseWindow() alone leaves the
    // dashboard running.
    shutdown();
    releaseWindow();
}

void YpWin32ControlPanel::releaseWindow() {
    if (!window_) return;
    // Done before the timers and the hiding, so that nothing those set off can call back into the
    // panel.
    static_cast<YpDashboardWindow*>(window_)->forget();
    window_->killTimer(kBlinkTimer);
    window_->killTimer(kLeaveTimer);
    window_->show(false);
    // Only the change of the pointer needs the lock. A request posted after it finds no window and
    // goes to the base class.
    std::lock_guard<std::mutex> lock(windowMutex_);
    window_ = nullptr;
}

void YpWin32ControlPanel::postRequest(int n, intptr_t a, intptr_t b) {
    {
        std::lock_guard<std::mutex> lock(windowMutex_);
        if (window_) {
            // The lock is kept through the call, so releaseWindow() cannot clear the pointer
            // between the test and its use.
            window_->sendOrPostUser(kFirstMessage + unsigned(n), a, b);
            return;
        }
    }
    YpControlPanel::postRequest(n, a, b);
}

int YpWin32ControlPanel::cursorId(int n) {
    static constexpr int kIds[] = {237, 239, 243, 241, 240, 245, 242, 244, 273, 0,
                                   260, 256, 257, 258, 259, 265, 261, 262, 263, 264,
                                   272, 268, 269, 270, 271, 266, 267, 274, 292};
    // Numbers outside the table give -1, which is distinct from the 0 that stands for the system
    // arrow.
    return n >= 0 && n < int(std::size(kIds)) ? kIds[n] : -1;
}

// The cursor shows over the dashboard and the 3D window alike, as the
// one cursor of the process would.
void YpWin32ControlPanel::applyCursor(int n) {
    const int id = cursorId(n);
    // An unknown number leaves the present cursor in place, as does one that fails to load below.
    if (id < 0) return;
    const plat::ui::Cursor* cursor =
        id == 0 ? plat::ui::Cursor::arrow() : plat::ui::Cursor::load("playercore", id);
    if (!cursor) return;
    if (window_) window_->setCursor(cursor);
    // A view of another class gives null here, and then only the dashboard's cursor changes.
    if (auto* view = dynamic_cast<YpWin32Window*>(getView()))
        if (plat::ui::Window* render = view->renderWindow()) render->setCursor(cursor);
}

int YpWin32ControlPanel::trackViewpointMenu(const std::vector<std::string>& names, int current,
                                            int x, int y) {
    if (!window_) return 0;
    plat::ui::Menu menu;
    for (const MenuEntry& e : viewpointMenu(names, current))
        menu.append(e.id, e.text, e.checked, e.columnBreak);
    // Set just for the time the menu is tracked, since menuOpen() tells others to hold back keys
    // meanwhile.
    menuOpen_ = true;
    const int chosen = menu.trackAbove(*window_, {x, y});
    menuOpen_ = false;
    return chosen;
}

void YpWin32ControlPanel::toggleCrosshair(int x, int y) {
    if (auto* view = dynamic_cast<YpWin32Window*>(getView())) view->drawCrosshair(x, y);
}

void YpWin32ControlPanel::toggleLine(int x0, int y0, int x1, int y1) {
    if (auto* view = dynamic_cast<YpWin32Window*>(getView())) view->drawRubberBand(x0, y0, x1, y1);
}

void YpWin32ControlPanel::dragInput(int kind, int x, int y) {
    if (auto* view = dynamic_cast<YpWin32Window*>(getView())) view->dragInput(kind, x, y);
}

void YpWin32ControlPanel::setBlinking(bool on) {
    if (!window_) return;
    if (on)
        window_->setTimer(kBlinkTimer, kBlinkMs);
    else
        window_->killTimer(kBlinkTimer);
}

// The strip sits at the bottom of its parent, as high as the panel is.
void YpWin32ControlPanel::placeWindow() {
    if (!window_ || !parent_) return;
    const int parentHeight = parent_->rect().height();
    // The rectangle is left, top, right, bottom: a panel 40 high in a parent of 600 runs from 560
    // to 600.
    window_->setRect({0, parentHeight - panelHeight(), width(), parentHeight});
}

void YpWin32ControlPanel::showWindow(bool on) {
    if (!window_) return;
    window_->show(on);
    placeWindow();
}

void YpWin32ControlPanel::copyToWindow() {
    if (window_) window_->invalidate();
}

void YpWin32ControlPanel::redraw() {
    // Painting here brings image_ up to date even without a window; the other two steps do nothing
    // then.
    paint();
    placeWindow();
    copyToWindow();
}

void YpWin32ControlPanel::install() {
    YpView::setDashboardFactory([](YpView* view) -> std::unique_ptr<YpControlPanel> {
        return std::make_unique<YpWin32ControlPanel>(view);
    });
}

bool YpWin32ControlPanel::loadArtwork() {
    const int size = artSize();
    if (!art_.load(size, false)) return false;
    ArtTables t;
    t.spritePositions = art_.getSpritePositions(size);
    t.maskPositions = art_.getMaskPositions(size);
    t.sizes = art_.getSizes(size);
    t.positions = art_.getPositions(size);
    // Tables are checked before the members below change, so incomplete art leaves the previous
    // tables and pictures in use.
    if (!t.valid()) return false;
    // The pictures are large: they are decoded only once a panel draws.
    sprite_.reset();
    mask_.reset();
    // Tells ensurePictures() which size to fetch; -1 means there is nothing to try.
    pictureSize_ = size;
    setArtTables(t);
    return true;
}

bool YpWin32ControlPanel::ensurePictures() {
    if (sprite_) return true;
    if (pictureSize_ < 0) return false;
    struct Pictures {
        std::shared_ptr<const plat::ui::Image> sprite, mask;
    };
    // The lock is held while decoding, so two panels that need the same size at once decode it
    // only once.
    static std::mutex mutex;
    static std::map<int, Pictures> decoded;
    std::lock_guard<std::mutex> lock(mutex);
    Pictures& p = decoded[pictureSize_];
    if (!p.sprite || !p.mask) {
        std::shared_ptr<const plat::ui::Image> sprite = art_.loadSprite(pictureSize_, false);
        std::shared_ptr<const plat::ui::Image> mask = art_.loadMask(pictureSize_);
        if (!sprite || !mask) {
            // Later calls now return early, so a failure is logged once and not at every picture;
            // the next successful loadArtwork() allows another try.
            pictureSize_ = -1;
            if (YpLog::theLog)
                YpLog::theLog->error(0xC00005B7, "Unable to load control panel graphics.");
            return false;
        }
        p = {std::move(sprite), std::move(mask)};
    }
    sprite_ = p.sprite;
    mask_ = p.mask;
    return true;
}

void YpWin32ControlPanel::copyPicture(uint32_t pos, uint32_t maskPos, int w, int h, int dx,
                                      int dy) {
    // Draws nothing for a position marked as no picture, for an empty size or when the pictures
    // cannot be had.
    if (dashNoPicture(pos) || w <= 0 || h <= 0 || !ensurePictures()) return;
    const int sx = dashX(pos), sy = dashY(pos);
    plat::ui::Image picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.setPixel(x, y, sprite_->pixel(sx + x, sy + y));
    // The canvas shows the picture where the mask is black: the art's mask
    // is white there, so it is inverted first.
    plat::ui::Image mask(w, h, 0);
    // Without a mask the black image made above shows the whole rectangle. With one, a pixel whose
    // low byte is 0xFF turns black and shows, and others turn white and hide.
    if (!dashNoMask(maskPos) && mask_) {
        const int mx = dashX(maskPos), my = dashY(maskPos);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                mask.setPixel(x, y, (mask_->pixel(mx + x, my + y) & 0xFF) == 0xFF ? 0 : 0xFFFFFF);
    }
    plat::ui::ImageCanvas canvas(image_);
    canvas.maskedImage(picture, mask, {dx, dy});
}

void YpWin32ControlPanel::tile(int id, int top) {
    const Item& it = item(id);
    // A width of zero would keep the loop below from ever advancing.
    if (it.width <= 0 || !tables_.valid()) return;
    // An item has twelve consecutive words, one per look, and the resting look is the first: item
    // 3 starts at word 36.
    const uint32_t pos = tables_.spritePositions[size_t(id) * 12];
    for (int x = 0; x < image_.width(); x += it.width)
        copyPicture(pos, 0x80008000u, it.width, it.height, x, top);
}

void YpWin32ControlPanel::paintBackground() {
    plat::ui::ImageCanvas canvas(image_);
    // Whatever the artwork does not cover keeps this colour, and without valid tables it is the
    // whole background.
    canvas.fillRect({0, 0, image_.width(), image_.height()}, kDashBlank);
    if (!tables_.valid()) return;
    tile(kControlTile, 0);
    if (!isMinimised()) {
        const Item& middle = item(kMiddle);
        copyPicture(tables_.spritePositions[size_t(kMiddle) * 12], 0x80008000u, middle.width,
                    middle.height, originX(), 0);
        if (rightEndShown()) {
            const Item& end = item(kRightEnd);
            // For the right end the low half is a signed distance back from the right edge: 50 in
            // a strip 800 wide puts the picture at x 750.
            const int ax = int16_t(tables_.positions[kRightEnd] & 0xFFFF);
            copyPicture(tables_.spritePositions[size_t(kRightEnd) * 12], 0x80008000u, end.width,
                        end.height, width() - ax, 0);
        }
        if (controlSet() == 1) {
            for (int id : {int(kGravity), int(kFloat)}) {
                const Item& it = item(id);
                // This takes word 6 of the item's twelve rather than the look picturePosition()
                // would choose.
                copyPicture(tables_.spritePositions[size_t(id) * 12 + 6], 0x80008000u, it.width,
                            it.height, it.left, it.top);
            }
        }
    }
    // Both calls test for themselves whether their row is shown, and draw the row's own buttons
    // again.
    clearLabelRow();
    if (labelsShown()) clearHelpRow();
}

void YpWin32ControlPanel::clearLabelRow() {
    if (!labelsShown() || isMinimised()) return;
    tile(kLabelTile, labelRowTop());
    // The tiles have just gone over the row, so its buttons must be drawn after them.
    for (int id : {int(kHideLabels), int(kShowHelpRow)}) drawItem(id, false);
}

void YpWin32ControlPanel::clearHelpRow() {
    if (!labelsShown() || !helpRowShown() || isMinimised()) return;
    tile(kHelpTile, helpRowTop());
    drawItem(kHideHelpRow, false);
}

void YpWin32ControlPanel::drawItem(int id, bool direct) {
    // Ids from kMiddle up are turned away here; kMiddle itself is painted by paintBackground().
    if (id < 0 || id >= kItemCount || id >= kMiddle) return;
    const Item& it = item(id);
    if (!it.shown) return;
    // A minimised strip keeps only the minimise button and the items from kErrorLeft to
    // kWarningRight.
    if (isMinimised() && id != kMinimise && (id < kErrorLeft || id > kWarningRight)) return;
    copyPicture(picturePosition(id), maskPosition(id), it.width, it.height, it.left, it.top);
}

void YpWin32ControlPanel::makeFonts() {
    if (text_) return;
    // paint() assigns a new picture to the same image_ member when the size changes, so the object
    // this canvas was made over stays the same.
    text_ = std::make_unique<plat::ui::FontImageCanvas>(image_);
    const auto module = plat::ui::ResourceStore::instance().load("playercore", "ENU");
    const std::string face = module ? module->string(1).value_or("") : "";
    // Strings 2 to 5 of the module give the point sizes; one that is missing or outside 1 to 99
    // takes the number given here.
    const int label = dashPoints(module.get(), 2, 8), small = dashPoints(module.get(), 3, 7),
              large = dashPoints(module.get(), 4, 8), help = dashPoints(module.get(), 5, 8);
    auto make = [&](int points, bool bold, bool italic) {
        plat::ui::FontDesc desc;
        desc.face = face.empty() ? "Sans" : face;
        desc.height = points;
        desc.bold = bold;
        desc.italic = italic;
        return text_->font(desc);
    };
    fonts_[kLabelFont] = make(label, true, false);
    fonts_[kDisabledFont] = make(label, false, true);
    fonts_[kHelpFont] = make(help, false, false);
    fonts_[kNameFont] = make(large, false, false);
    fonts_[kNameItalicFont] = make(large, false, true);
    fonts_[kSmallNameFont] = make(small, false, false);
    fonts_[kSmallNameItalicFont] = make(small, false, true);
}

// Centres the label under its item, within limits. With r at 25 and a strip 400 wide, a label 60
// wide goes to 80 under an item at 100 that is 20 wide, to 337 under one at 380, and to 25 under
// one at 10.
int YpWin32ControlPanel::labelPosition(int id, int textWidth) const {
    const Item& hide = item(kHideLabels);
    const int r = hide.left + hide.width + 5;
    const Item& it = item(id);
    if (it.left <= r) return r;
    if (it.left + textWidth > width()) return width() - textWidth - 3;
    const int centre = it.left + it.width / 2;
    // A centred label that would start left of the strip goes to r instead.
    return centre < textWidth / 2 ? r : centre - textWidth / 2;
}

void YpWin32ControlPanel::drawLabel(int id) {
    // paint() leaves the image empty while the strip has no size, and there is nothing to write on
    // then.
    if (id < 0 || id >= kItemCount || !labelsShown() || image_.empty()) return;
    makeFonts();
    const std::string label = dashText(labelText(id));
    if (label.empty()) return;
    const bool disabled = item(id).kind == kDisabled;
    const int font = fonts_[disabled ? kDisabledFont : kLabelFont];
    const int w = text_->textExtent(font, label).width;
    text_->text(font, {labelPosition(id, w), labelRowTop()}, label,
                disabled ? kDashDisabledText : kDashText, plat::ui::TextAnchor::TopLeft);
}

void YpWin32ControlPanel::drawHelp(int id, const std::string& text) {
    if (!labelsShown() || !helpRowShown() || text.empty() || image_.empty()) return;
    makeFonts();
    // An id outside the items, as when the text belongs to none, is written in the normal style.
    const bool disabled = id >= 0 && id < kItemCount && item(id).kind == kDisabled;
    const Item& hide = item(kHideHelpRow);
    text_->text(fonts_[disabled ? kDisabledFont : kHelpFont],
                {hide.left + hide.width + 5, helpRowTop() + 1}, text,
                disabled ? kDashDisabledText : kDashText, plat::ui::TextAnchor::TopLeft);
}

void YpWin32ControlPanel::drawViewpointName(bool direct) {
    if (!nameShown() || viewpointName().empty() || image_.empty()) return;
    // Draws the item's picture again first, so that the name box lies on a fresh background.
    drawItem(kCurrentVp, direct);
    makeFonts();
    const Item& it = item(kCurrentVp);
    // The insets take 7 from the width and 6 from the height, so an item no bigger than that has
    // no room for a name.
    const plat::ui::Rect box{it.left + 3, it.top + 2, it.left + it.width - 4,
                             it.top + it.height - 4};
    if (box.width() <= 0 || box.height() <= 0) return;
    const bool large = artSize() == 0;
    // An italic name shows that the camera is no longer on that viewpoint.
    const bool italic = !cameraOnViewpoint();
    const int font = fonts_[large ? (italic ? kNameItalicFont : kNameFont)
                                  : (italic ? kSmallNameItalicFont : kSmallNameFont)];
    text_->fillRect(box, 0);
    // The name is cut to kMaxNameShown characters first, and the ellipsis flag handles what is
    // still too wide for the box.
    text_->textBox(font, box, dashFirstCharacters(viewpointName(), kMaxNameShown), 0xFFFFFF,
                   plat::ui::textflag::VCentre | plat::ui::textflag::Ellipsis);
}

bool YpWin32ControlPanel::pixelTest(int id, int x, int y) {
    const uint32_t pos = maskPosition(id);
    // Without a mask, or when the pictures cannot be had, the item's whole rectangle counts as
    // hit.
    if ((pos & 0x8000u) || (pos & 0x80000000u) || !ensurePictures()) return true;
    const Item& it = item(id);
    // Moves the point from the strip to the mask sheet: x 110 on an item at 100 whose mask starts
    // at 32 reads column 42. White there means a hit.
    const plat::ui::Colour c = mask_->pixel(x - it.left + dashX(pos), y - it.top + dashY(pos));
    return c == 0xFFFFFFFFu || (c & 0xFF) == 0xFF;
}

void YpWin32ControlPanel::paint() {
    const int w = width(), h = panelHeight();
    if (w <= 0 || h <= 0) {
        // An empty image makes the text methods return early and drawStrip() report false.
        image_ = plat::ui::Image();
        return;
    }
    if (image_.width() != w || image_.height() != h) image_ = plat::ui::Image(w, h);
    // The order matters: the background covers the whole strip, so items follow it, and the name,
    // label and help text go over them.
    paintBackground();
    for (int id = 0; id < kMiddle; ++id) drawItem(id, false);
    drawViewpointName(false);
    if (isMinimised()) return;
    if (labelItem() >= 0) drawLabel(labelItem());
    if (!helpRowText().empty()) drawHelp(helpItem(), helpRowText());
}

bool YpWin32ControlPanel::drawStrip(std::vector<uint8_t>& rgba, int& w, int& h) {
    // Held through both painting and copying, so that a holder on another thread cannot change the
    // panel halfway. The mutex is recursive, so calls made here may lock it again.
    std::lock_guard<std::recursive_mutex> state(stateLock());
    paint();
    w = image_.width();
    h = image_.height();
    if (w == 0 || h == 0) return false;
    rgba.resize(size_t(w) * size_t(h) * 4);
    size_t at = 0;
    for (plat::ui::Colour c : image_.pixels()) {
        // Red is in the low byte of a colour: 0x3C342C becomes 2C 34 3C, followed by FF, which
        // makes every pixel opaque.
        rgba[at++] = uint8_t(c & 0xFF);
        rgba[at++] = uint8_t((c >> 8) & 0xFF);
        rgba[at++] = uint8_t((c >> 16) & 0xFF);
        rgba[at++] = 0xFF;
    }
    return true;
}
