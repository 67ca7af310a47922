/*
 * Shows the product's about box, either as a modal dialog or as a start-up window that has no
 * buttons and ignores keys. show() records which of the two it is, and onInitDialog() and
 * userKey() act on that. The build text serves both the painted picture and a message box, and the
 * system information goes to the clipboard from a button or a key.
 */
#include <app/KxAboutDlg.h>
#include <basics/QbSystemInfo.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Backend.h>
#include <platformui/Canvas.h>

using namespace plat::ui;

namespace {
constexpr Colour kxAboutBackground = rgb(33, 33, 74);
constexpr const char* kxAboutBuild = "40248";
}  // namespace

KxAboutDlg::KxAboutDlg() : Dialog({"tarnel", 100}) {}

std::string KxAboutDlg::buildText() {
    QbString label;
    if (!KxResourceMgr::loadString(QbString("tarnel"), 93, label)) label = "Build Number:";
    return kxUtf8(label) + " " + kxAboutBuild;
}

// Joins the two texts and turns each bare line feed into CR LF, leaving existing pairs alone:
// "a\nb\r\n" becomes "a\r\nb\r\n". The test for i == 0 keeps raw[i - 1] inside the string.
std::string KxAboutDlg::systemInfoText() {
    QbString info, environment;
    QbSystemInfo::get(info);
    QbSystemInfo::getProcessEnvironment(environment);
    const std::string raw = kxUtf8(info) + kxUtf8(environment);
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) out += '\r';
        out += raw[i];
    }
    return out;
}

// Gives the modal result, or for the modeless window 1 once shown and -1 if it could not be
// created. The title is used for the modeless window alone.
int KxAboutDlg::show(bool modeless, const std::string& title) {
    // Must be set before the window is created, because onInitDialog() reads it to remove the
    // buttons.
    startup = modeless;
    if (!modeless) return runModal();
    if (!createModeless(nullptr)) return -1;
    if (!title.empty()) setText(title);
    Window::show(true);
    return 1;
}

bool KxAboutDlg::onInitDialog() {
    Dialog::onInitDialog();
    if (auto* picture = dynamic_cast<CanvasWindow*>(child(100)))
        picture->setPaintHandler([this](Canvas& c) { paintPicture(c); });
    // The start-up window has no buttons.
    if (startup) {
        for (ControlId id : {ControlId(IDOK), ControlId(101)})
            if (Window* b = child(id)) destroyChild(*b);
    }
    return true;
}

// Draws in the child's own coordinates, starting at 0, 0. The eight strips are 6 high and cover y
// 30 to 78, going from rgb(60, 60, 140) to rgb(200, 186, 224). The text comes last so that the
// strips do not cover it.
void KxAboutDlg::paintPicture(Canvas& canvas) {
    const Rect r = child(100) ? child(100)->rect() : Rect{};
    const Rect area = Rect::xywh(0, 0, r.width(), r.height());
    canvas.fillRect(area, kxAboutBackground);
    // A band of lighter blue under the product name stands for the picture.
    for (int i = 0; i < 8; ++i)
        canvas.fillRect(Rect::xywh(0, 30 + 6 * i, area.width(), 6),
                        rgb(60 + 20 * i, 60 + 18 * i, 140 + 12 * i));
    FontId big = canvas.font({"Arial", 20, true, false});
    FontId small = canvas.font({"Arial", 8, false, false});
    canvas.text(big, {35, 40}, "Nimbra Velora", rgb(255, 255, 255), TextAnchor::TopLeft);
    canvas.text(small, {35, 135}, buildText(), rgb(255, 255, 255), TextAnchor::TopLeft);
}

void KxAboutDlg::copySystemInfo() {
    Backend::current().clipboard().set({{"text", systemInfoText()}});
}

bool KxAboutDlg::onCommand(ControlId id, int code) {
    if (id == 101 && code == code::Clicked) {
        copySystemInfo();
        return true;
    }
    return Dialog::onCommand(id, code);
}

bool KxAboutDlg::userKey(const KeyEvent& event) {
    // The start-up window swallows every key.
    if (startup) return true;
    // Ctrl with both Shift and Alt is left to the base class; Ctrl with just one of them still
    // works. Shift can change the letter's case, hence the tests for both cases.
    const bool allLocks = event.mods.shift && event.mods.alt;
    if (event.kind == KeyEvent::Down && event.mods.ctrl && !allLocks && event.key == Key::Char) {
        if (event.ch == 'C' || event.ch == 'c') {
            copySystemInfo();
            return true;
        }
        if (event.ch == 'B' || event.ch == 'b') {
            MessageBoxRequest request;
            request.text = buildText();
            request.owner = this;
            messageBox(request);
            return true;
        }
    }
    return Dialog::userKey(event);
}
