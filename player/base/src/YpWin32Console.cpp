/*
 * A log window in two halves: the console collects printed lines in a bounded buffer, and the
 * dialog shows them. print appends under the mutex and posts a message; the dialog's onUser then
 * copies the whole buffer into the text box. show and hide also work through posted messages. In
 * the other direction, moving or sizing the dialog reports its placement to the owner, and its
 * buttons clear, save, close or suspend the output.
 */
#include <playerbase/YpLog.h>
#include <playerbase/YpString.h>
#include <playerbase/YpWin32Console.h>

#include <playerbase/YpConsoleDialog.h>

#include <platformui/Backend.h>
#include <platformui/Services.h>

#include <algorithm>
#include <cstdio>
#include <new>

using namespace plat::ui;

namespace {

constexpr ControlId kText = 1000, kClear = 1001, kSave = 1002, kClose = 1003, kSuspend = 1004;
// The biggest text the buffer holds, without its terminator.
constexpr size_t kMaxText = YpWin32Console::kBufferSize - 1;
constexpr int kMinWidth = 350, kMinHeight = 150;

Rect desktop() {
    Size s = Backend::current().screen().size();
    return {0, 0, s.width, s.height};
}

}  // namespace

// ---- console ----

YpWin32Console* YpWin32Console::create(YpConsoleOwner* owner) {
    auto* console = new (std::nothrow) YpWin32Console(owner);
    if (console && !console->open()) {
        delete console;
        return nullptr;
    }
    return console;
}

YpWin32Console::YpWin32Console(YpConsoleOwner* owner) : owner_(owner) {}

YpWin32Console::~YpWin32Console() {
    {
        // No print may be half-way through the buffer while it goes.
        std::lock_guard<std::recursive_mutex> guard(mutex_);
        buffer_.clear();
        buffer_.shrink_to_fit();
    }
    // Done here and not left to member destruction, because the dialog's handlers use the
    // console's mutex and buffer.
    dialog_.reset();
}

bool YpWin32Console::open() {
    dialog_ = std::make_unique<YpConsoleDialog>(*this);
    if (!dialog_->createModeless(nullptr)) return false;
    dialog_->show(false);
    dialog_->setIcon({"playercore", 276});
    YpString* title = ypGetMessageText(0x40000653, "Nimbra Player 2.1 Console");
    dialog_->setText(title ? title->getString() : "Nimbra Player 2.1 Console");
    ypDeleteString(title);
    buffer_.reserve(kBufferSize);
    // Must come before the placement: it records the distances of the original layout, and until
    // then layout ignores size changes.
    dialog_->measureLayout();
    placeFromOwner();
    return true;
}

// Limits the size first, then the position, so that at least half the window stays inside the
// right and bottom edges. On a 1920 by 1080 desktop, a 200 by 100 window at left 1900 becomes 350
// by 150 at left 1745.
Rect YpWin32Console::clampPlacement(Rect p, Rect d) {
    int w = p.width(), h = p.height();
    w = w > d.width() ? d.width() : std::max(w, kMinWidth);
    h = h > d.height() ? d.height() : std::max(h, kMinHeight);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    int x = std::clamp(p.left, d.left, std::max(d.left, d.right - w / 2));
    int y = std::clamp(p.top, d.top, std::max(d.top, d.bottom - h / 2));
    return Rect::xywh(x, y, w, h);
}

void YpWin32Console::placeFromOwner() {
    if (!owner_) return;
    // The -1 values also cover an owner that fills in nothing.
    int x = -1, y = -1, w = 0, h = 0;
    owner_->getPlacement(&x, &y, &w, &h);
    if (x < 0 || y < 0) return;  // the layout's own position
    Rect d = desktop();
    Rect r = clampPlacement(Rect::xywh(x, y, w, h), d);
    // The minimum size can exceed a very small desktop, so the size is limited once more.
    int width = std::min(r.width(), d.width()), height = std::min(r.height(), d.height());
    // The first placement is pulled fully onto the desktop: left 1745 with width 350 would end at
    // 2095, so left becomes 1570.
    int left = r.left + width > d.right ? d.right - width : r.left;
    int top = r.top + height > d.bottom ? d.bottom - height : r.top;
    dialog_->setRect(Rect::xywh(left, top, width, height));
}

void YpWin32Console::print(const char* text) {
    if (!text || !dialog_) return;
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::string line = text;
    // The 2 is for the line end added below. Dropping the older half at once means a full buffer
    // is not shifted again for each new line.
    if (buffer_.size() + line.size() + 2 > kMaxText) buffer_.erase(0, buffer_.size() / 2);
    // A line that still does not fit keeps its end, and the buffer its newest part.
    if (line.size() + 2 > kMaxText) {
        line.erase(0, line.size() + 2 - kMaxText);
        buffer_.clear();
    } else if (buffer_.size() + line.size() + 2 > kMaxText) {
        buffer_.erase(0, buffer_.size() + line.size() + 2 - kMaxText);
    }
    buffer_ += line;
    buffer_ += "\r\n";
    // While suspended, lines are still collected; only the refresh of the window is left out.
    if (!suspended_) dialog_->post([d = dialog_.get()] { d->userUser(kShowBuffer, kText, 0); });
}

void YpWin32Console::show() {
    // Set at once, while the window itself follows when the posted message is handled.
    shown_ = 1;
    dialog_->post([d = dialog_.get()] { d->userUser(kShowWindow, 0, 1); });
}

void YpWin32Console::hide() {
    shown_ = 0;
    dialog_->post([d = dialog_.get()] { d->userUser(kShowWindow, 0, 0); });
}

// Lets a caller hold the buffer over several calls. The mutex is recursive, so the same thread may
// still print or call getText; each lock needs its own unlock on that thread.
void YpWin32Console::lock() { mutex_.lock(); }
void YpWin32Console::unlock() { mutex_.unlock(); }

void YpWin32Console::raise() {
    if (!shown_) return;
    dialog_->show(true);
    dialog_->userActivate(true);
}

YpString* YpWin32Console::getText() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    // A copy that the caller owns.
    return new YpString(buffer_.c_str());
}

// ---- window ----

YpConsoleDialog::YpConsoleDialog(YpWin32Console& console)
    : Dialog({"playercore", 284}), console_(console) {}

void YpConsoleDialog::measureLayout() {
    Window* text = child(kText);
    Window* close = child(kClose);
    if (!text || !close) return;
    Rect r = rect(), t = text->rect();
    // Kept as differences to the dialog's size: a text box ending at 390 in a width of 400 gives
    // -10, so layout puts it at 590 in a width of 600.
    rightDiff_ = t.right - r.width();
    bottomDiff_ = t.bottom - r.height();
    buttonGap_ = close->rect().top - t.bottom;
    measured_ = true;
}

void YpConsoleDialog::layout(Size client) {
    if (!measured_) return;
    Window* text = child(kText);
    Rect t = text->rect();
    int height = client.height + bottomDiff_ - t.top;
    // In a very low window the text box keeps its old size, and the buttons are placed from that.
    if (height > 20) {
        t.right = client.width + rightDiff_;
        t.bottom = t.top + height;
        text->setRect(t);
    }
    Window* close = child(kClose);
    int buttonHeight = close->rect().height();
    if (client.height < buttonHeight) return;
    int top = t.bottom + buttonGap_;
    int x = t.right;
    // Close right-aligned with the text, Save and Clear 3 pixels apart to its left.
    for (ControlId id : {kClose, kSave, kClear}) {
        Window* b = child(id);
        Rect r = b->rect();
        // With the text ending at 590 and buttons 75 wide, Close starts at 515, Save at 437 and
        // Clear at 359.
        x -= r.width();
        b->setRect(Rect::xywh(x, top, r.width(), r.height()));
        x -= 3;
    }
    Window* suspend = child(kSuspend);
    Rect s = suspend->rect();
    // Centres the check box on the button row.
    int sTop = top + (buttonHeight - s.height()) / 2;
    suspend->setRect(Rect::xywh(t.left + 6, sTop, s.width(), s.height()));
}

void YpConsoleDialog::storePlacement() {
    if (!console_.owner_) return;
    Size s = plat::ui::Backend::current().screen().size();
    Rect r = YpWin32Console::clampPlacement(rect(), {0, 0, s.width, s.height});
    console_.owner_->setPlacement(r.left, r.top, r.width(), r.height());
}

void YpConsoleDialog::onMove(Point) { storePlacement(); }

void YpConsoleDialog::onSize(Size size) {
    layout(size);
    // Size changes before the layout is measured must not replace the owner's stored placement.
    if (measured_) storePlacement();
}

void YpConsoleDialog::onClose() { onCancel(); }

void YpConsoleDialog::onCancel() {
    // Closing only hides the window; the dialog lives on, and printing continues to fill the
    // buffer.
    show(false);
    console_.shown_ = 0;
}

bool YpConsoleDialog::onCommand(ControlId id, int code) {
    if (code != code::Clicked) return false;
    switch (id) {
        case kClear: {
            static_cast<EditBox*>(child(kText))->setText("");
            // Called before the mutex is taken here, so this handler does not hold the buffer
            // during the owner's call.
            if (console_.owner_) console_.owner_->notify(2);
            std::lock_guard<std::recursive_mutex> guard(console_.mutex_);
            console_.buffer_.clear();
            return true;
        }
        case kSave: save(); return true;
        case kClose:
        case IDCANCEL: onCancel(); return true;
        case kSuspend:
            if (console_.isOutputSuspended())
                console_.resumeOutput();
            else
                console_.suspendOutput();
            return true;
        default: return false;
    }
}

void YpConsoleDialog::save() {
    // Takes the text on show, not the buffer, so lines held back by a suspended output are not
    // saved.
    std::string text = child(kText)->text();
    if (text.empty()) return;
    FileRequest request;
    request.mode = FileRequest::Save;
    request.filters = {{"LOG Files", "*.log"}};
    request.title = "Save Nimbra Player Log";
    request.overwritePrompt = true;
    request.owner = this;
    FileResult result = Backend::current().fileChooser().choose(request);
    if (result.button != IDOK) return;
    std::string path = result.path();
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    // A path of 512 bytes or more counts as a failed open and ends in the same error box.
    FILE* f = path.size() < 512 ? std::fopen(path.c_str(), "wb") : nullptr;
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered bytes may be written only on closing, so a full disk can show up here first.
    if (f && std::fclose(f) != 0) ok = false;
    if (ok) return;
    MessageBoxRequest box;
    box.caption = "Save Nimbra Player Log";
    box.text = "Can't write the log to " + path + ".";
    box.style = mb::Ok | mb::IconError;
    box.owner = this;
    messageBox(box);
}

void YpConsoleDialog::onUser(unsigned msg, intptr_t, intptr_t lparam) {
    if (msg == YpWin32Console::kShowBuffer) {
        auto* text = static_cast<EditBox*>(child(kText));
        // Keeps print from changing the buffer while it is copied to the text box.
        std::lock_guard<std::recursive_mutex> guard(console_.mutex_);
        text->setText(console_.buffer_);
        text->setSelection(-1, -1);
    } else if (msg == YpWin32Console::kShowWindow) {
        show(lparam != 0);
        // Both showing and hiding end a suspension, and the check box is cleared to match.
        static_cast<CheckBox*>(child(kSuspend))->setCheck(0);
        console_.resumeOutput();
    }
}
