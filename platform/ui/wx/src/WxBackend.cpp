/*
 * Gives model windows their wx peers, keeps each pair in two maps, and carries changes one way and
 * user input the other. Model to wx runs through changed(), which copies one aspect onto the peer
 * and lays the siblings out again with fitChildren() where sizes may differ. Wx to model runs
 * through bound handlers, many of which hand their work to postCall(), so that it runs from the
 * loop after the wx handler has returned and checks first that the window is still alive. The
 * mirroring counter lets several handlers ignore what the mirroring itself sets off. Parents have
 * to be created before their children.
 */
#include "WxInternal.h"

#include <platformui/Cursor.h>
#include <platformui/Dialog.h>
#include <platformui/Fit.h>
#include <platformui/FontImageCanvas.h>
#include <platformui/Frame.h>
#include <platformui/GlWindow.h>
#include <platformui/Menu.h>
#include <platformui/PageSheet.h>
#include <platformui/ToolArt.h>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/cursor.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

namespace plat::ui {

namespace {

// The application object: no command-line parsing of its own.
class QuietApp : public wxApp {
public:
    // Does not call wxApp::OnInit, which is where wx would parse the command line, so the
    // program's own arguments cause no wx error. CallOnInit in the WxBackend constructor needs the
    // true to go on.
    bool OnInit() override { return true; }
};

// Counts a mirroring in progress for its scope.
struct Mirror {
    // A counter and not a flag, because mirrorings nest: the inner scope's end must not make the
    // outer one look finished. Handlers test it for non-zero.
    explicit Mirror(int& n) : n_(n) { ++n_; }
    ~Mirror() { --n_; }
    int& n_;
};

// UTF-8 byte offsets and wx character positions.
long toChars(const std::string& text, int bytes) {
    // Counts the bytes that start a character; UTF-8 continuation bytes have the top bits 10 and
    // are passed over. For "aéb", where é takes two bytes, offset 3 gives 2 characters. An offset
    // past the end counts the whole text.
    long chars = 0;
    for (int i = 0; i < bytes && i < int(text.size()); ++i)
        if ((static_cast<unsigned char>(text[size_t(i)]) & 0xC0) != 0x80) ++chars;
    return chars;
}

// The inverse of toChars: returns the byte at which character number chars starts. In "aéb"
// character 2 is the b, at byte 3. A position at or past the end gives the text's size, so the
// result is a usable offset for any large chars.
int toBytes(const std::string& text, long chars) {
    int i = 0;
    for (long c = 0; i < int(text.size()); ++i) {
        if ((static_cast<unsigned char>(text[size_t(i)]) & 0xC0) != 0x80) {
            if (c == chars) return i;
            ++c;
        }
    }
    return i;
}

// FromUTF8 gives an empty string when the bytes are not valid UTF-8, so a badly encoded text shows
// as blank and not as garbled characters.
wxString wx(const std::string& s) { return wxString::FromUTF8(s.c_str()); }
std::string utf8(const wxString& s) { return std::string(s.utf8_str()); }

KeyEvent keyDown(Key k, bool shift) {
    KeyEvent e;
    e.kind = KeyEvent::Down;
    e.key = k;
    e.mods.shift = shift;
    return e;
}

}  // namespace

// An empty face counts as the classic one, so a font description without a name gets the same
// substitution and scaling as the named dialog faces. The comparison is exact, case included.
bool isClassicDialogFace(const std::string& face) {
    return face.empty() || face == "MS Sans Serif" || face == "MS Shell Dlg" || face == "Helv";
}

// A positive height is taken as points, a negative one as pixels at 96 per inch: -12 gives 12 * 72
// / 96 = 9 points. The division is in whole numbers, so -11 gives 8 and not 8.25, and the lower
// bound of 1 keeps tiny heights and 0 from asking for an empty font.
wxFont mapFont(const FontDesc& desc) {
    wxString face = wx(desc.face);
    double points = desc.height > 0 ? desc.height : std::max(1, -desc.height * 72 / 96);
    if (isClassicDialogFace(desc.face)) {
        // The classic dialog face is narrower than Liberation Sans of the same
        // size: 7/8 of the size sets the same text in the same room.
        face = "Liberation Sans";
        // For a classic face of height 8 this gives 7 points. The value is a double here, so
        // height 9 gives 7.875 and is not cut to 7.
        points = points * 7 / 8;
    } else if (face == "Sans") {
        face = "Liberation Sans";
    }
    return wxFont(wxFontInfo(points).FaceName(face).Bold(desc.bold).Italic(desc.italic));
}

// ---- start and end ----

WxBackend::WxBackend(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
    // The application object has to be in place before wxEntryStart, which would otherwise create
    // one of its own. wx owns it from here.
    wxApp::SetInstance(new QuietApp);
    // On failure ok stays false and the loop, services and script are not made. created(),
    // postCall(), pumpOne() and pending() test ok and do nothing then.
    if (!wxEntryStart(argc, argv) || !wxTheApp || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "plat::ui::WxBackend: cannot open the display\n");
        return;
    }
    // Toolbar art and dialog icons are loaded as PNG files, which wxImage can read only after this
    // handler is registered.
    wxImage::AddHandler(new wxPNGHandler);
    impl_->loop = new wxGUIEventLoop;
    // The programs pump this loop by hand through pumpOne() and wait() and do not call
    // wxApp::MainLoop, so the loop has to be made the active one explicitly for wx code that asks
    // for it.
    wxEventLoopBase::SetActive(impl_->loop);
    impl_->services = makeWxServices(*this);
    // Set before the script starts, because postCall() drops its calls as long as ok is false.
    impl_->ok = true;
    if (const char* path = std::getenv("NIMBRA_UI_SCRIPT"); path && *path) {
        impl_->script = std::make_unique<UiScript>(*this, *impl_, path);
        impl_->script->start();
    }
}

WxBackend::~WxBackend() {
    // The script and the timers go first: timers are wx objects and must not outlive
    // wxEntryCleanup, nor fire while the loop is being taken down.
    impl_->script.reset();
    impl_->timers.clear();
    if (impl_->ok) {
        wxEventLoopBase::SetActive(nullptr);
        delete impl_->loop;
        wxEntryCleanup();
    }
}

bool WxBackend::ok() const { return impl_->ok; }

void WxBackend::addScriptCommand(const std::string& name, ScriptCommand command) {
    impl_->scriptCommands[name] = std::move(command);
}

// The services are made by the constructor only after wx has started, so these accessors may be
// used only when ok() is true.
Prompter& WxBackend::prompter() { return prompterOf(*impl_->services); }
FileChooser& WxBackend::fileChooser() { return chooserOf(*impl_->services); }
Clipboard& WxBackend::clipboard() { return clipboardOf(*impl_->services); }
Shell& WxBackend::shell() { return shellOf(*impl_->services); }
Screen& WxBackend::screen() { return screenOf(*impl_->services); }
Input& WxBackend::input() { return inputOf(*impl_->services); }

// wx counts nested busy cursors, so two calls with true need two with false before the normal
// cursor returns. The wxIsBusy() test makes a surplus false do nothing.
void WxBackend::setBusy(bool on) {
    if (on)
        wxBeginBusyCursor();
    else if (wxIsBusy())
        wxEndBusyCursor();
}

// ---- peers ----

namespace {

// The wx cursor of a model cursor, made once per cursor (cursors live for
// the process).
const wxCursor& wxCursorOf(const Cursor* cursor) {
    // Keyed by the cursor's address, which is sound only because cursors are not freed. References
    // into a std::map stay valid when more entries are added, so the returned reference can be
    // held.
    static std::map<const Cursor*, wxCursor> made;
    static const wxCursor arrow(wxCURSOR_ARROW);
    // A null cursor is treated as the arrow, so a window without a cursor of its own can be passed
    // straight through.
    if (!cursor || cursor->isArrow()) return arrow;
    auto it = made.find(cursor);
    if (it != made.end()) return it->second;
    const Image& picture = cursor->image();
    wxImage image(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Colour c = picture.pixel(x, y);
            image.SetRGB(x, y, red(c), green(c), blue(c));
        }
    // Pixels of the model's transparent colour were copied like the others; declaring that colour
    // as the mask is what makes them see-through. The mask and the hotspot must be set before the
    // wxCursor is built, since it reads them from the image.
    image.SetMaskColour(red(Cursor::kTransparent), green(Cursor::kTransparent),
                        blue(Cursor::kTransparent));
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, cursor->hotspot().x);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, cursor->hotspot().y);
    return made.emplace(cursor, wxCursor(image)).first->second;
}

// The model's key of a wx key code: characters travel as Char, modifier
// keys alone as None (their state is in the event's modifiers).
Key canvasKeyOf(int code) {
    switch (code) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER: return Key::Return;
        case WXK_TAB: return Key::Tab;
        case WXK_ESCAPE: return Key::Escape;
        case WXK_BACK: return Key::Back;
        case WXK_DELETE: return Key::Delete;
        case WXK_LEFT: return Key::Left;
        case WXK_RIGHT: return Key::Right;
        case WXK_UP: return Key::Up;
        case WXK_DOWN: return Key::Down;
        case WXK_HOME: return Key::Home;
        case WXK_END: return Key::End;
        case WXK_PAGEUP: return Key::PageUp;
        case WXK_PAGEDOWN: return Key::PageDown;
        case WXK_INSERT: return Key::Insert;
        case WXK_SPACE: return Key::Space;
        case WXK_F1: return Key::F1;
        case WXK_F10: return Key::F10;
        case WXK_F11: return Key::F11;
        // Codes 33 to 126 are the printable ASCII range without the space, which has its own key
        // above. So 'A' (65) becomes Char, while a function key with no case here becomes None.
        default: return code > 32 && code < 127 ? Key::Char : Key::None;
    }
}

// A drawn window (a canvas, or a GL window showing its frames): each paint
// draws the model into an image, with text in the platform fonts, and shows
// that image; the mouse goes to the model.
wxWindow* makeCanvasPeer(WxBackend::Impl& im, Window& w, wxWindow* parent) {
    // The peer calls the model directly from its handlers and does not go through postCall(), so
    // painting, mouse and key input reach the model in the order wx delivers them. Each handler
    // holds only a reference to the window and has to ask alive() before it touches it.
    Rect r = w.rect();
    // The picture depends on the whole client size, so a resize must repaint everything and not
    // just the newly uncovered strip. The size is kept to at least 1x1 because a model rectangle
    // may still be empty.
    auto* peer = new wxWindow(parent, wxID_ANY, wxPoint(r.left, r.top),
                              wxSize(std::max(r.width(), 1), std::max(r.height(), 1)),
                              wxFULL_REPAINT_ON_RESIZE);
    // Tells wx that the paint handler covers the whole area, so the background is not erased first
    // and the window does not flicker.
    peer->SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (w.cursor()) peer->SetCursor(wxCursorOf(w.cursor()));
    peer->Bind(wxEVT_PAINT, [&im, peer, &w](wxPaintEvent&) {
        // Made before the alive() test on purpose: wx expects a paint handler to create a
        // wxPaintDC even when it then draws nothing.
        wxPaintDC dc(peer);
        if (!im.alive(&w)) return;
        const wxSize size = peer->GetClientSize();
        Image image(size.x, size.y);
        // The canvas draws into the image it is given, so the image has to be read only after
        // userPaint() has returned.
        FontImageCanvas canvas(image);
        w.userPaint(canvas);
        wxImage shown(size.x, size.y);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const Colour c = image.pixel(x, y);
                // A Colour holds red in its lowest byte, then green, then blue, so 0x0000FF is
                // pure red. wxImage takes the three channels one by one.
                shown.SetRGB(x, y, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
            }
        dc.DrawBitmap(wxBitmap(shown), 0, 0);
    });
    auto mouse = [&im, &w](MouseAction action) {
        return [&im, &w, action](wxMouseEvent& e) {
            // Skipped first so that wx still does its own part of the mouse handling, such as
            // giving the window the focus on a click, whether or not the model is alive.
            e.Skip();
            if (!im.alive(&w)) return;
            MouseEvent event;
            event.action = action;
            event.at = {e.GetX(), e.GetY()};
            event.mods = {e.ShiftDown(), e.ControlDown(), e.AltDown()};
            w.userMouse(event);
        };
    };
    peer->Bind(wxEVT_MOTION, mouse(MouseAction::Move));
    peer->Bind(wxEVT_LEFT_DOWN, mouse(MouseAction::LeftDown));
    peer->Bind(wxEVT_LEFT_UP, mouse(MouseAction::LeftUp));
    peer->Bind(wxEVT_LEFT_DCLICK, mouse(MouseAction::LeftDouble));
    peer->Bind(wxEVT_RIGHT_DOWN, mouse(MouseAction::RightDown));
    peer->Bind(wxEVT_RIGHT_UP, mouse(MouseAction::RightUp));
    peer->Bind(wxEVT_MIDDLE_DOWN, mouse(MouseAction::MiddleDown));
    peer->Bind(wxEVT_MIDDLE_UP, mouse(MouseAction::MiddleUp));
    peer->Bind(wxEVT_LEAVE_WINDOW, mouse(MouseAction::Leave));
    // The position handed on is in screen coordinates in both cases, unlike the mouse events
    // above, whose positions are relative to the window.
    peer->Bind(wxEVT_CONTEXT_MENU, [&im, &w](wxContextMenuEvent& e) {
        if (!im.alive(&w)) return;
        // From the keyboard the event has no position: the pointer's.
        const wxPoint at =
            e.GetPosition() == wxDefaultPosition ? wxGetMousePosition() : e.GetPosition();
        w.userContextMenu({at.x, at.y});
    });
    auto key = [&im, &w](KeyEvent::Kind kind) {
        return [&im, &w, kind](wxKeyEvent& e) {
            if (!im.alive(&w)) {
                e.Skip();
                return;
            }
            KeyEvent event;
            event.kind = kind;
            event.key = canvasKeyOf(e.GetKeyCode());
            // On key-down and key-up wx reports the untranslated key, so a letter arrives in upper
            // case whatever Shift says: a plain "a" gives ch 'A' with mods.shift false. The model
            // has to look at the modifiers to tell the two apart.
            if (event.key == Key::Char) event.ch = uint32_t(e.GetUnicodeKey());
            event.mods = {e.ShiftDown(), e.ControlDown(), e.AltDown()};
            // wx sets the repeat flag on key-down events only.
            event.repeat = kind == KeyEvent::Down && e.IsAutoRepeat();
            // A key the model did not use is passed back to wx, which then carries on with its
            // default handling. A used key stops here.
            if (!w.userKey(event)) e.Skip();
        };
    };
    peer->Bind(wxEVT_KEY_DOWN, key(KeyEvent::Down));
    peer->Bind(wxEVT_KEY_UP, key(KeyEvent::Up));
    return peer;
}

// The model's status panes: widths from their texts, the message pane
// stretching.
void mirrorStatusBar(StatusBar& bar, wxStatusBar* peer) {
    const int n = int(bar.panes().size());
    // With no panes the bar is left as it is, because wx needs at least one field.
    if (n == 0) return;
    // Each pane but the first as wide as its text, at least 90 pixels.
    std::vector<int> widths(size_t(n), -1);
    // Pane 0 keeps the width -1, which wx reads as "take the remaining room". A text 100 pixels
    // wide gives a pane of 116, one of 50 pixels gives 66 and is raised to 90.
    for (int i = 1; i < n; ++i)
        widths[size_t(i)] =
            std::max(90, peer->GetTextExtent(wx(bar.panes()[size_t(i)].text)).x + 16);
    // SetStatusWidths() needs exactly as many widths as the bar has fields, so a changed number of
    // panes has to go through SetFieldsCount(). The texts are set last, when every field exists.
    if (peer->GetFieldsCount() != n)
        peer->SetFieldsCount(n, widths.data());
    else
        peer->SetStatusWidths(n, widths.data());
    for (int i = 0; i < n; ++i) peer->SetStatusText(wx(bar.panes()[size_t(i)].text), i);
}

// The set's own picture from the resources (rendered from data/art), with
// its transparency; an empty bitmap when there is none.
wxBitmap artBitmap(const std::optional<std::string>& path) {
    // A file that cannot be loaded is remembered too, as an invalid bitmap, so it is not tried
    // again on each refresh. Callers must test IsOk() on the result.
    static std::map<std::string, wxBitmap> loaded;
    if (!path) return wxBitmap();
    auto it = loaded.find(*path);
    if (it == loaded.end()) {
        wxImage image;
        image.LoadFile(wxString::FromUTF8(path->c_str()), wxBITMAP_TYPE_PNG);
        it = loaded.emplace(*path, image.IsOk() ? wxBitmap(image) : wxBitmap()).first;
    }
    return it->second;
}

// Standard actions take the desktop theme's icons, as GTK programs do; the
// set's own drawing stands in where the theme has none, and draws every
// other button.
wxBitmap toolImage(ControlId id) {
    wxArtID art;
    switch (id) {
        case 57600: art = wxART_NEW; break;
        case 57601: art = wxART_FILE_OPEN; break;
        case 57603: art = wxART_FILE_SAVE; break;
        case 57634: art = wxART_COPY; break;
        case 57635: art = wxART_CUT; break;
        case 57637: art = wxART_PASTE; break;
        case 57643: art = wxART_UNDO; break;
        case 57644: art = wxART_REDO; break;
        case 15041: art = wxART_DELETE; break;
        case 57664: art = wxART_INFORMATION; break;
        default: break;
    }
    // Three sources are tried in turn, and each is accepted only if its bitmap is valid: the
    // desktop theme, the set's own file, then a drawn placeholder. An id without a case above
    // leaves art empty and starts at the second.
    if (!art.empty()) {
        wxBitmap themed = wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(16, 16));
        if (themed.IsOk()) return themed;
    }
    wxBitmap own = artBitmap(toolArtPath(id, 16));
    if (own.IsOk()) return own;
    // A placeholder of the button's own where the set has no picture yet.
    const Image image = placeholderToolImage(id);
    wxImage shown(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Colour c = image.pixel(x, y);
            shown.SetRGB(x, y, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
    return wxBitmap(shown);
}

// Runs once when the bar is built and again on each Change::Check. It changes only buttons the wx
// bar already holds; separators and ids it cannot find are passed over.
void mirrorToolStates(WxBackend::Impl& im, ToolBar& bar, wxToolBar* peer) {
    for (const MenuItem& b : bar.buttons()) {
        if (b.kind != MenuItem::Item) continue;
        const CommandState* state = bar.buttonState(b.id);
        const int id = im.wxIdFor(b.id);
        if (!peer->FindById(id)) continue;
        // A button showing an icon in place of its own picture: the save state.
        if (const int icon = bar.buttonIcon(b.id)) {
            const wxBitmap shown = artBitmap(iconArtPath(icon));
            if (shown.IsOk()) peer->SetToolNormalBitmap(id, shown);
        }
        // A button without a recorded state keeps whatever wx shows, which is enabled for a new
        // tool.
        if (!state) continue;
        peer->EnableTool(id, state->enabled());
    }
}

// Builds the wx control for a child window; the first cast that matches decides. A new control
// type that derives from one tested here must therefore be tested before it. Registration, focus
// rules and most event handlers are left to created() and bindControl().
wxWindow* makePeer(WxBackend::Impl& im, Window& w, wxWindow* parent) {
    Rect r = w.rect();
    wxPoint pos(r.left, r.top);
    wxSize size(std::max(r.width(), 1), std::max(r.height(), 1));
    wxString text = wx(w.text());
    // These only hold other controls, so a panel does. wxTAB_TRAVERSAL is the wx style of a
    // container whose children can take the focus.
    if (dynamic_cast<Dialog*>(&w) || dynamic_cast<Placeholder*>(&w))
        return new wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL);
    if (auto* status = dynamic_cast<StatusBar*>(&w)) {
        auto* bar = new wxStatusBar(parent, wxID_ANY, 0);
        bar->SetSize(pos.x, pos.y, size.x, size.y);
        mirrorStatusBar(*status, bar);
        return bar;
    }
    if (auto* tools = dynamic_cast<ToolBar*>(&w)) {
        auto* bar = new wxToolBar(parent, wxID_ANY, pos, size, wxTB_HORIZONTAL | wxTB_FLAT);
        for (const MenuItem& b : tools->buttons()) {
            if (b.kind == MenuItem::Separator)
                bar->AddSeparator();
            else if (b.kind == MenuItem::Item)
                bar->AddTool(im.wxIdFor(b.id), wx(b.text), toolImage(b.id), wx(b.text));
        }
        // wx shows added tools only after Realize(), so it comes after the loop and before the
        // states are copied onto them.
        bar->Realize();
        mirrorToolStates(im, *tools, bar);
        return bar;
    }
    if (dynamic_cast<CanvasWindow*>(&w) || dynamic_cast<GlWindow*>(&w))
        return makeCanvasPeer(im, w, parent);
    if (auto* grid = dynamic_cast<SplitterGrid*>(&w)) {
        // The bars are the gaps between the panes: a drag moves one where
        // the button comes up.
        auto* panel = new wxPanel(parent, wxID_ANY, pos, size);
        // Which bar is being dragged, or empty when none is. It is shared because each of the four
        // handlers is a separate copied lambda and all must see the same value.
        auto dragging = std::make_shared<std::optional<Orientation>>();
        panel->Bind(wxEVT_LEFT_DOWN, [&im, grid, panel, dragging](wxMouseEvent& e) {
            if (!im.alive(grid)) return;
            *dragging = grid->barAt({e.GetX(), e.GetY()});
            // Capturing the mouse keeps the motion and the release coming here when the pointer
            // runs over a pane or leaves the window during the drag.
            if (*dragging && !panel->HasCapture()) panel->CaptureMouse();
        });
        panel->Bind(wxEVT_MOTION, [&im, grid, panel, dragging](wxMouseEvent& e) {
            if (!im.alive(grid)) return;
            // During a drag the dragged bar decides the cursor, so the arrows stay even when the
            // pointer has moved off the bar. Motion changes only the cursor; the panes move on
            // release.
            const auto over = *dragging ? *dragging : grid->barAt({e.GetX(), e.GetY()});
            panel->SetCursor(!over                            ? wxNullCursor
                             : *over == Orientation::Vertical ? wxCursor(wxCURSOR_SIZEWE)
                                                              : wxCursor(wxCURSOR_SIZENS));
        });
        // wx requires a window that captures the mouse to handle losing it. Forgetting the bar
        // here means a later button release does not finish a drag that was broken off.
        panel->Bind(wxEVT_MOUSE_CAPTURE_LOST,
                    [dragging](wxMouseCaptureLostEvent&) { dragging->reset(); });
        panel->Bind(wxEVT_LEFT_UP, [&im, grid, panel, dragging](wxMouseEvent& e) {
            // The capture is given back before any early return, so the mouse is not left bound to
            // this panel when no bar was hit or the model has gone.
            if (panel->HasCapture()) panel->ReleaseMouse();
            if (!*dragging || !im.alive(grid)) return;
            // Copied out before reset() empties the value it comes from. A vertical bar is moved
            // by its x position, a horizontal one by its y position.
            const Orientation bar = **dragging;
            dragging->reset();
            grid->userDragBar(bar, bar == Orientation::Vertical ? e.GetX() : e.GetY());
        });
        return panel;
    }
    if (dynamic_cast<GroupBox*>(&w)) return new wxStaticBox(parent, wxID_ANY, text, pos, size);
    if (dynamic_cast<Label*>(&w))
        return new wxStaticText(parent, wxID_ANY, text, pos, size, wxST_NO_AUTORESIZE);
    if (auto* b = dynamic_cast<PushButton*>(&w)) {
        auto* button = new wxButton(parent, wxID_ANY, text, pos, size);
        if (b->isDefault()) button->SetDefault();
        return button;
    }
    if (auto* c = dynamic_cast<CheckBox*>(&w)) {
        auto* box = new wxCheckBox(parent, wxID_ANY, text, pos, size,
                                   wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
        // The cast relies on the model numbering its states as wx does: 0 unchecked, 1 checked, 2
        // undetermined.
        box->Set3StateValue(wxCheckBoxState(c->check()));
        return box;
    }
    if (auto* rb = dynamic_cast<RadioButton*>(&w)) {
        auto* radio =
            new wxRadioButton(parent, wxID_ANY, text, pos, size, rb->group() ? wxRB_GROUP : 0);
        // wxRB_GROUP starts a new group and the buttons created after it without the flag join it.
        // The radio buttons therefore have to be created in their layout order, or they exclude
        // the wrong neighbours.
        radio->SetValue(rb->checked());
        return radio;
    }
    if (auto* e = dynamic_cast<EditBox*>(&w)) {
        // Without these styles wx would keep Enter and Tab for its own dialog navigation and the
        // edit control would not get them.
        long style = wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB;
        if (e->multiLine()) style |= wxTE_MULTILINE;
        if (e->readOnly()) style |= wxTE_READONLY;
        auto* t = new wxTextCtrl(parent, wxID_ANY, "", pos, size, style);
        // ChangeValue(), unlike SetValue(), sends no text event, so filling the control does not
        // look like typing.
        t->ChangeValue(text);
        return t;
    }
    if (auto* c = dynamic_cast<ComboBox*>(&w)) {
        wxArrayString items;
        for (int i = 0; i < c->count(); ++i) items.Add(wx(c->itemText(i)));
        // The natural height: the layout's height includes the drop-down list.
        wxSize line(size.x, -1);
        // A combo box without an edit field becomes a wxChoice, one with a field a wxComboBox.
        // Later code has to allow for both peers behind the one model type.
        if (!c->hasEdit()) return new wxChoice(parent, wxID_ANY, pos, line, items);
        auto* combo = new wxComboBox(parent, wxID_ANY, "", pos, line, items,
                                     wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
        combo->ChangeValue(text);
        return combo;
    }
    if (dynamic_cast<SpinButton*>(&w))
        return new wxSpinButton(parent, wxID_ANY, pos, size, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    if (auto* s = dynamic_cast<ScrollBar*>(&w)) {
        auto* bar = new wxScrollBar(parent, wxID_ANY, pos, size,
                                    s->vertical() ? wxSB_VERTICAL : wxSB_HORIZONTAL);
        // wx scroll bars start at 0, so the model's range is shifted down by its first value. A
        // range of 10 to 20 at position 12 gives position 2 and a wx range of 11; with a thumb of
        // 1 the last wx position is 10, which is the model's 20. The scroll handler in
        // bindControl() adds the first value back.
        bar->SetScrollbar(s->position() - s->range().first, 1,
                          s->range().second - s->range().first + 1, 10);
        return bar;
    }
    if (auto* s = dynamic_cast<Slider*>(&w))
        return new wxSlider(parent, wxID_ANY, s->position(), s->range().first, s->range().second,
                            pos, size);
    if (auto* l = dynamic_cast<ListView*>(&w)) {
        auto* list = new wxListCtrl(parent, wxID_ANY, pos, size,
                                    wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
        // Report mode needs a column before items can be inserted. The single one is as wide as
        // the list and its header is hidden, so it looks like a plain list box.
        list->AppendColumn("", wxLIST_FORMAT_LEFT, size.x);
        for (int i = 0; i < l->count(); ++i) list->InsertItem(i, wx(l->itemText(i)));
        return list;
    }
    // A window type with no case above still gets a panel, so that its children have a parent to
    // be created in.
    return new wxPanel(parent, wxID_ANY, pos, size);
}

void setIcon(wxDialog* d, const Dialog& dialog) {
    // Each step that finds nothing, from the resource name to the image file, returns and leaves
    // the dialog's icon as it was.
    if (dialog.icon().module.empty()) return;
    auto module = ResourceStore::instance().load(dialog.icon().module, "ENU");
    const ImageEntry* e = module ? module->icon(dialog.icon().name) : nullptr;
    if (!e) return;
    wxImage image;
    if (!image.LoadFile(wx(e->file), wxBITMAP_TYPE_PNG)) return;
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    d->SetIcon(icon);
}

}  // namespace

// Returns an empty size when there is no peer or no GTK widget yet, which the fitting reads as no
// demand. The earlier size request is put back before returning, so measuring does not change the
// layout.
Size naturalSize(wxWindow* peer) {
    GtkWidget* g = peer ? peer->GetHandle() : nullptr;
    if (!g) return {};
    // wx asks GTK for the size it set itself, so the request is lifted while
    // GTK measures.
    int askedW = -1, askedH = -1;
    gtk_widget_get_size_request(g, &askedW, &askedH);
    gtk_widget_set_size_request(g, -1, -1);
    int w = 0, h = 0;
    gtk_widget_get_preferred_width(g, nullptr, &w);
    gtk_widget_get_preferred_height(g, nullptr, &h);
    gtk_widget_set_size_request(g, askedW, askedH);
    return {w, h};
}

// The least room a control needs, used both to lay it out and to check the result in
// layoutFaults(). A size of 0x0 means the control makes no demand and its layout cell decides.
Size peerBestSize(Window& w, wxWindow* peer) {
    if (auto* e = dynamic_cast<EditBox*>(&w)) {
        if (e->multiLine()) return {0, 0};
        // Text scrolls across, but a spinner's buddy keeps room for a number.
        Size frame = naturalSize(peer);
        return {frame.width + peer->GetTextExtent("0000").x, frame.height};
    }
    if (dynamic_cast<Label*>(&w) || dynamic_cast<PushButton*>(&w) || dynamic_cast<CheckBox*>(&w) ||
        dynamic_cast<RadioButton*>(&w) || dynamic_cast<ComboBox*>(&w) ||
        dynamic_cast<SpinButton*>(&w))
        return naturalSize(peer);
    return {0, 0};
}

// Places the children's peers so that none is smaller than it needs, then makes the parent large
// enough. fitCells() turns layout cells and best sizes into rectangles; a page that needs more
// passes its size up through im.grown and the host is fitted in turn. Each caller holds a Mirror,
// because resizing a top-level window here raises size events that would otherwise be sent to the
// model as the user's own.
void fitChildren(WxBackend::Impl& im, Window& parent) {
    wxWindow* own = im.peer(&parent);
    if (!own) return;
    std::vector<wxWindow*> peers;
    std::vector<FitCell> cells;
    std::vector<const Window*> kids;
    for (Window* c : parent.children()) {
        wxWindow* p = im.peer(c);
        if (!p) continue;
        peers.push_back(p);
        kids.push_back(c);
        Size best = peerBestSize(*c, p);
        // A page that was fitted earlier has recorded how large it must be; that replaces the
        // peer's own best size, which is 0x0 for a panel.
        if (auto it = im.grown.find(c); it != im.grown.end()) best = it->second;
        cells.push_back({c->rect(), best, dynamic_cast<ComboBox*>(c) != nullptr, c->visible()});
    }
    auto* sheet = dynamic_cast<PageSheet*>(&parent);
    // A sheet's pages share one cell: only the active one takes room, or
    // pages still shown while the sheet is built push each other down and
    // grow it for good.
    if (sheet)
        for (size_t i = 0; i < kids.size(); ++i)
            if (dynamic_cast<const Page*>(kids[i]) && kids[i] != sheet->activePage())
                cells[i].visible = false;
    std::vector<Rect> placed = fitCells(cells);
    if (sheet) {
        // GTK's tab row may be taller than the layout's: the pages and what
        // lies below them move down by the difference.
        const int extra = im.tabExtra.count(sheet) ? im.tabExtra[sheet] : 0;
        // The top edge from which things move: the tab area's bottom, or the highest page if that
        // is further up. With pages at 25 and an extra of 6, a page goes to 31 and a button at 200
        // to 206, while a control above 25 stays.
        int pagesTop = sheet->tabRect().bottom;
        for (size_t i = 0; i < kids.size(); ++i)
            if (dynamic_cast<const Page*>(kids[i]))
                pagesTop = std::min(pagesTop, cells[i].cell.top);
        for (Rect& r : placed)
            if (r.top >= pagesTop) {
                r.top += extra;
                r.bottom += extra;
            }
    }
    for (size_t i = 0; i < peers.size(); ++i)
        peers[i]->SetSize(placed[i].left, placed[i].top, std::max(placed[i].width(), 1),
                          std::max(placed[i].height(), 1));
    if (sheet) {
        // The tabs frame the page shown, as large as it grew.
        Rect tabs = sheet->tabRect();
        // The notebook is widened by the growth of the visible page: a page whose cell is 200 wide
        // but was placed 230 wide adds 30. Only the active page is still marked visible in the
        // cells, so the others add nothing.
        tabs.bottom += im.tabExtra.count(sheet) ? im.tabExtra[sheet] : 0;
        for (size_t i = 0; i < kids.size(); ++i) {
            if (!dynamic_cast<const Page*>(kids[i]) || !cells[i].visible) continue;
            tabs.right += std::max(0, placed[i].width() - cells[i].cell.width());
            tabs.bottom += std::max(0, placed[i].height() - cells[i].cell.height());
        }
        // The notebook has no model window and no entry in the peer map, so it has to be found
        // among the wx children.
        for (wxWindow* c : own->GetChildren())
            if (auto* book = dynamic_cast<wxNotebook*>(c))
                book->SetSize(tabs.left, tabs.top, tabs.width(), tabs.height());
    }
    Size table{parent.rect().width(), parent.rect().height()};
    Size need = fitExtent(table, cells, placed);
    if (!parent.parent()) {
        // A top-level window only grows here. If the content needs 300x200 and the client area is
        // 400x150, the result is 400x200, so a size the user has chosen is not taken away.
        wxSize now = own->GetClientSize();
        if (need.width > now.x || need.height > now.y)
            own->SetClientSize(std::max(need.width, now.x), std::max(need.height, now.y));
    } else if (dynamic_cast<Dialog*>(&parent)) {
        // A page: its host makes room for it.
        if (need == table && !im.grown.count(&parent)) return;
        im.grown[&parent] = need;
        fitChildren(im, *parent.parent());
    }
}

namespace {

// A menu of the menu bar; only items whose update sets a check show one.
wxMenu* buildMenu(WxBackend::Impl& im, const MenuItem& popup, const MainWindow& main) {
    auto* menu = new wxMenu;
    for (const MenuItem& item : popup.items) {
        if (item.kind == MenuItem::Separator) {
            menu->AppendSeparator();
        } else if (item.kind == MenuItem::Popup) {
            // The submenu belongs to the menu it is appended to, and that one in the end to the
            // menu bar, so deleting the bar frees the whole tree.
            menu->AppendSubMenu(buildMenu(im, item, main), wx(item.text));
        } else {
            // The kind is fixed when a wx item is created, so the command is asked for its state
            // already now. updateMenu() corrects the kind later if the answer changes.
            const bool checkable = main.commandState(item.id).checkable();
            menu->Append(im.wxIdFor(item.id), wx(item.text), "",
                         checkable ? wxITEM_CHECK : wxITEM_NORMAL);
        }
    }
    return menu;
}

// The states of a menu's items when it opens; an item whose update starts
// or stops setting a check changes its kind.
void updateMenu(const WxBackend::Impl& im, wxMenu& menu, const MainWindow& main) {
    // A copy of the list, because the loop may destroy an item and insert another in the menu it
    // walks through.
    const wxMenuItemList items = menu.GetMenuItems();
    size_t at = 0;
    for (wxMenuItem* item : items) {
        const size_t pos = at++;
        if (item->IsSeparator()) continue;
        if (wxMenu* sub = item->GetSubMenu()) {
            updateMenu(im, *sub, main);
            continue;
        }
        const CommandState state = main.commandState(im.modelIdOf(item->GetId()));
        if (state.checkable() != item->IsCheckable()) {
            const int id = item->GetId();
            const wxString label = item->GetItemLabel();
            // wx cannot turn an existing item into a checkable one, so it is replaced by one with
            // the same id and label at the same position. The item count stays the same, which
            // keeps the positions of the following items right. The new item gets its enabled and
            // checked state just below.
            menu.Destroy(item);
            item =
                menu.Insert(pos, id, label, "", state.checkable() ? wxITEM_CHECK : wxITEM_NORMAL);
        }
        item->Enable(state.enabled());
        if (item->IsCheckable()) item->Check(state.checked() != 0);
        // A label is changed only when the update supplied one; otherwise the item keeps the text
        // it has.
        if (state.text()) item->SetItemLabel(wx(*state.text()));
    }
}

wxMenuBar* buildMenuBar(WxBackend::Impl& im, const MainWindow& main) {
    auto* bar = new wxMenuBar;
    // Top-level entries that are not popups are left out, since a wx menu bar can hold only menus.
    for (const MenuItem& top : main.menuBar().items)
        if (top.kind == MenuItem::Popup) bar->Append(buildMenu(im, top, main), wx(top.text));
    return bar;
}

}  // namespace

// Builds the frame of a main window and binds its handlers; created() registers the result.
// Commands and closing are posted, because they may open dialogs or destroy the window while wx is
// still inside its handler. Sizes and dropped files are handed to the model at once.
wxWindow* WxBackend::makeFrame(MainWindow& main) {
    const Rect r = main.rect();
    auto* frame = new wxFrame(nullptr, wxID_ANY, wx(main.text()), wxPoint(r.left, r.top));
    frame->SetClientSize(std::max(r.width(), 1), std::max(r.height(), 1));
    frame->SetMenuBar(buildMenuBar(*impl_, main));
    frame->Bind(wxEVT_MENU, [this, &main](wxCommandEvent& e) {
        const int id = impl_->modelIdOf(e.GetId());
        // The wx id is turned into the model's before posting, as the event is gone by the time
        // the call runs. The window may be gone as well, hence the alive() test inside the call.
        postCall([this, &main, id] {
            if (impl_->alive(&main)) main.command(id, 0);
        });
    });
    // Tool buttons send the same event as menu items (wxEVT_TOOL is wxEVT_MENU).
    frame->Bind(wxEVT_MENU_OPEN, [this, &main](wxMenuEvent& e) {
        if (!impl_->alive(&main)) return;
        if (wxMenu* m = e.GetMenu()) updateMenu(*impl_, *m, main);
    });
    frame->Bind(wxEVT_CLOSE_WINDOW, [this, &main](wxCloseEvent& e) {
        // wx must not destroy the frame by itself: the model decides in userClose(), and only
        // destroyed() takes the peer down. A close that cannot be vetoed still reaches the model.
        if (e.CanVeto()) e.Veto();
        postCall([this, &main] {
            if (impl_->alive(&main)) main.userClose();
        });
    });
    frame->Bind(wxEVT_SIZE, [this, &main, frame](wxSizeEvent& e) {
        e.Skip();
        // Sizes set by changed() or fitChildren() come back as size events; reporting those as a
        // move by the user would feed the model its own change.
        if (impl_->mirroring || !impl_->alive(&main)) return;
        const wxPoint p = frame->GetPosition();
        const wxSize s = frame->GetClientSize();
        main.userMove(Rect::xywh(p.x, p.y, s.x, s.y));
    });
    frame->DragAcceptFiles(true);
    frame->Bind(wxEVT_DROP_FILES, [this, &main](wxDropFilesEvent& e) {
        if (!impl_->alive(&main)) return;
        std::vector<std::string> paths;
        for (int i = 0; i < e.GetNumberOfFiles(); ++i)
            paths.push_back(std::string(e.GetFiles()[i].utf8_str()));
        main.userDropFiles(paths);
    });
    return frame;
}

// Makes and registers the peer of a model window: a frame for a main window, a dialog for any
// other window without a parent, and a control for a child. Calling it twice for the same window
// does nothing the second time.
void WxBackend::created(Window& w) {
    if (!impl_->ok || impl_->alive(&w)) return;
    Mirror guard(impl_->mirroring);
    wxWindow* peer = nullptr;
    Impl& im = *impl_;
    if (auto* main = dynamic_cast<MainWindow*>(&w); main && !w.parent()) {
        peer = makeFrame(*main);
        im.topLevels.push_back(&w);
    } else if (!w.parent()) {
        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;
        auto* d = dynamic_cast<Dialog*>(&w);
        // Only a dialog whose template has "resize" gets a sizing border and a maximize box; the
        // others keep a fixed frame.
        if (d && d->dialogTemplate() && d->dialogTemplate()->has("resize"))
            style |= wxRESIZE_BORDER | wxMAXIMIZE_BOX;
        auto* dlg =
            new wxDialog(nullptr, wxID_ANY, wx(w.text()), wxDefaultPosition, wxDefaultSize, style);
        // Set before any child is created, since wx controls take over their parent's font at
        // creation and their natural size depends on it.
        dlg->SetFont(mapFont(w.dialogFont()));
        Rect r = w.rect();
        dlg->SetClientSize(std::max(r.width(), 1), std::max(r.height(), 1));
        // A rectangle at 0,0 is taken to mean that no position was chosen, and the dialog is
        // centred. One at 0,40 is moved there.
        if (r.left || r.top)
            dlg->Move(r.left, r.top);
        else
            dlg->Centre();
        if (d) setIcon(dlg, *d);
        if (auto* sheet = dynamic_cast<PageSheet*>(&w)) {
            auto* tabs =
                new wxNotebook(dlg, wxID_ANY, wxPoint(sheet->tabRect().left, sheet->tabRect().top),
                               wxSize(sheet->tabRect().width(), sheet->tabRect().height()));
            // The notebook's own pages are empty panels that only supply the tabs. The real pages
            // are children of the sheet with peers of their own, which fitChildren() lays over the
            // notebook's page area.
            for (int i = 0; i < sheet->pageCount(); ++i) {
                const DialogTemplate* t = sheet->page(i)->dialogTemplate();
                // A page not shown yet still has its caption in its layout.
                std::shared_ptr<const DialogTemplate> unbuilt;
                // The template loaded here must stay alive while t points into it, which is why
                // unbuilt is declared outside this block. If the template cannot be found the tab
                // is called "Page".
                if (!t) {
                    const ResourceRef& ref = sheet->page(i)->layout();
                    if (auto m = ResourceStore::instance().load(ref.module,
                                                                ResourceStore::userLanguage()))
                        unbuilt = m->dialog(ref.name);
                    t = unbuilt.get();
                }
                tabs->AddPage(new wxPanel(tabs), wx(t ? t->caption : "Page"));
            }
            tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this, sheet](wxBookCtrlEvent& e) {
                // The model may refuse to leave a page, for example when its contents do not
                // validate; setActive() then returns false and the veto keeps the tab where it
                // was.
                if (impl_->alive(sheet) && !sheet->setActive(e.GetSelection())) e.Veto();
            });
            // Where GTK puts the page area is known once it has placed the
            // tabs, and moves when their font does: the pages follow it.
            auto follow = [this, sheet, tabs](wxSizeEvent& e) {
                e.Skip();
                postCall([this, sheet, tabs] {
                    if (!impl_->alive(sheet)) return;
                    wxWindow* area = tabs->GetCurrentPage();
                    Page* shown = sheet->activePage();
                    if (!area || !shown) return;
                    // How far below the tab area's top the layout puts the pages. If that is 20
                    // and GTK starts its page area at 26, the pages have to move down by 6.
                    const int modelTop = shown->rect().top - sheet->tabRect().top;
                    if (modelTop <= 0) return;
                    const int extra = std::max(0, area->GetPosition().y - modelTop);
                    int& known = impl_->tabExtra[sheet];
                    // The extra only ever grows. This also ends the cycle in which fitChildren()
                    // resizes the notebook, the notebook sends a size event, and that event leads
                    // back here.
                    if (extra <= known) return;
                    known = extra;
                    Mirror quiet(impl_->mirroring);
                    fitChildren(*impl_, *sheet);
                });
            };
            tabs->Bind(wxEVT_SIZE, follow);
            for (size_t i = 0; i < tabs->GetPageCount(); ++i)
                tabs->GetPage(i)->Bind(wxEVT_SIZE, follow);
        }
        dlg->Bind(wxEVT_CLOSE_WINDOW, [this, &w](wxCloseEvent& e) {
            if (e.CanVeto()) e.Veto();
            postCall([this, &w] {
                if (impl_->alive(&w)) w.userClose();
            });
        });
        // The hook sees keys before the focused control does. Tab, Return and Escape are not
        // skipped but posted to the dialog's model, so focus movement and the default and cancel
        // buttons follow the model's rules and not wx's; other keys go on to the control.
        dlg->Bind(wxEVT_CHAR_HOOK, [this, &w](wxKeyEvent& e) {
            Key k = e.GetKeyCode() == WXK_TAB ? Key::Tab
                    : e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER
                        ? Key::Return
                    : e.GetKeyCode() == WXK_ESCAPE ? Key::Escape
                                                   : Key::None;
            if (k == Key::None) {
                e.Skip();
                return;
            }
            // Read out now because the event does not live until the posted call runs.
            bool shift = e.ShiftDown();
            postCall([this, &w, k, shift] {
                if (impl_->alive(&w)) w.userKey(keyDown(k, shift));
            });
        });
        // A top level's peer outlives its model until wx's idle time: a
        // configure event may still come for it.
        auto moved = [this, &w, dlg](wxEvent& e) {
            e.Skip();
            if (impl_->mirroring || !impl_->alive(&w)) return;
            wxPoint p = dlg->GetPosition();
            wxSize s = dlg->GetClientSize();
            w.userMove(Rect::xywh(p.x, p.y, s.x, s.y));
        };
        dlg->Bind(wxEVT_MOVE, moved);
        dlg->Bind(wxEVT_SIZE, moved);
        peer = dlg;
        im.topLevels.push_back(&w);
    } else {
        wxWindow* parent = im.peer(w.parent());
        // Without a peer for the parent there is nothing to create the control in, so the window
        // stays without one and later calls of changed() for it do nothing.
        if (!parent) return;
        peer = makePeer(im, w, parent);
        if (w.refusesFocus()) peer->SetCanFocus(false);
        bindControl(w, peer);
    }
    peer->Enable(w.enabled());
    // The maps are filled before fitChildren() runs, since it finds the children through them and
    // would leave the new control out.
    im.peers[&w] = peer;
    im.models[peer] = &w;
    w.setPeer(peer);
    peer->Show(w.visible());
    if (w.parent()) fitChildren(im, *w.parent());
}

// Copies one aspect of a window onto its peer. Windows without a peer are ignored. The Mirror
// covers the whole switch, so the handlers that test the counter do not report these changes back.
void WxBackend::changed(Window& w, Change what) {
    wxWindow* p = impl_->peer(&w);
    if (!p) return;
    Mirror guard(impl_->mirroring);
    switch (what) {
        case Change::Rect: {
            Rect r = w.rect();
            if (!w.parent()) {
                p->SetClientSize(std::max(r.width(), 1), std::max(r.height(), 1));
                p->Move(r.left, r.top);
                fitChildren(*impl_, w);
            } else {
                // The whole parent is laid out again and not just this control, because a moved or
                // enlarged control can push its siblings.
                fitChildren(*impl_, *w.parent());
            }
            break;
        }
        case Change::Visible:
            p->Show(w.visible());
            if (w.parent()) fitChildren(*impl_, *w.parent());
            break;
        case Change::Enabled: p->Enable(w.enabled()); break;
        // In wxGTK wxComboBox derives from wxChoice, so the combo test has to come before the
        // choice test; the other way round an editable combo box would be asked to select a list
        // entry in place of taking the text.
        case Change::Text:
            if (!w.parent())
                static_cast<wxTopLevelWindow*>(p)->SetTitle(wx(w.text()));
            else if (auto* status = dynamic_cast<StatusBar*>(&w))
                mirrorStatusBar(*status, static_cast<wxStatusBar*>(p));
            else if (auto* t = dynamic_cast<wxTextCtrl*>(p))
                t->ChangeValue(wx(w.text()));
            else if (auto* c = dynamic_cast<wxComboBox*>(p))
                c->ChangeValue(wx(w.text()));
            else if (auto* ch = dynamic_cast<wxChoice*>(p))
                ch->SetStringSelection(wx(w.text()));
            else if (w.parent()) {
                // A new label may need more room.
                p->SetLabel(wx(w.text()));
                fitChildren(*impl_, *w.parent());
            }
            break;
        case Change::Check:
            if (auto* tools = dynamic_cast<ToolBar*>(&w))
                mirrorToolStates(*impl_, *tools, static_cast<wxToolBar*>(p));
            else if (auto* c = dynamic_cast<CheckBox*>(&w))
                static_cast<wxCheckBox*>(p)->Set3StateValue(wxCheckBoxState(c->check()));
            else if (auto* r = dynamic_cast<RadioButton*>(&w))
                static_cast<wxRadioButton*>(p)->SetValue(r->checked());
            break;
        case Change::Items:
            if (auto* main = dynamic_cast<MainWindow*>(&w)) {
                if (auto* frame = dynamic_cast<wxFrame*>(p)) {
                    // SetMenuBar() only detaches the previous bar and does not free it, so the old
                    // one is deleted here, after the new one is in place.
                    wxMenuBar* old = frame->GetMenuBar();
                    frame->SetMenuBar(buildMenuBar(*impl_, *main));
                    delete old;
                }
                break;
            }
            if (auto* status = dynamic_cast<StatusBar*>(&w)) {
                mirrorStatusBar(*status, static_cast<wxStatusBar*>(p));
                break;
            }
            if (auto* c = dynamic_cast<ComboBox*>(&w)) {
                auto* items = dynamic_cast<wxItemContainer*>(p);
                if (!items) break;
                // Refilling the list can disturb the text in the edit field, so an editable combo
                // box gets the model's text back after the loop.
                items->Clear();
                for (int i = 0; i < c->count(); ++i) items->Append(wx(c->itemText(i)));
                if (auto* combo = dynamic_cast<wxComboBox*>(p)) combo->ChangeValue(wx(w.text()));
            } else if (auto* l = dynamic_cast<ListView*>(&w)) {
                auto* list = static_cast<wxListCtrl*>(p);
                list->DeleteAllItems();
                for (int i = 0; i < l->count(); ++i) list->InsertItem(i, wx(l->itemText(i)));
            }
            // Longer items widen a combo box.
            if (w.parent()) fitChildren(*impl_, *w.parent());
            break;
        case Change::Selection:
            if (auto* e = dynamic_cast<EditBox*>(&w)) {
                auto [a, b] = e->selection();
                auto* t = static_cast<wxTextCtrl*>(p);
                // The model counts bytes and wx counts characters. In "é1" a selection of bytes 2
                // to 3 becomes characters 1 to 2.
                t->SetSelection(toChars(e->text(), a), toChars(e->text(), b));
                // When the selection is only a caret, the control scrolls to it; a real selection
                // leaves the view where it is.
                if (a == b) t->ShowPosition(toChars(e->text(), b));
            } else if (auto* c = dynamic_cast<ComboBox*>(&w)) {
                if (auto* combo = dynamic_cast<wxComboBox*>(p)) {
                    auto [a, b] = c->selection();
                    // The text goes first, because setting it resets the selection that the next
                    // line puts in place.
                    combo->ChangeValue(wx(c->text()));
                    combo->SetSelection(toChars(c->text(), a), toChars(c->text(), b));
                } else if (auto* ch = dynamic_cast<wxChoice*>(p)) {
                    ch->SetSelection(c->current());
                }
            } else if (auto* l = dynamic_cast<ListView*>(&w)) {
                if (l->selected() >= 0)
                    static_cast<wxListCtrl*>(p)->SetItemState(l->selected(), wxLIST_STATE_SELECTED,
                                                              wxLIST_STATE_SELECTED);
            }
            break;
        case Change::Range:
            if (auto* bar = dynamic_cast<ScrollBar*>(&w)) {
                if (auto* peer = dynamic_cast<wxScrollBar*>(p))
                    peer->SetScrollbar(bar->position() - bar->range().first, 1,
                                       bar->range().second - bar->range().first + 1, 10);
            } else if (auto* s = dynamic_cast<SpinButton*>(&w)) {
                static_cast<wxSpinButton*>(p)->SetRange(s->range().first, s->range().second);
            } else if (auto* sl = dynamic_cast<Slider*>(&w)) {
                if (auto* slider = dynamic_cast<wxSlider*>(p)) {
                    // The range has to be set before the value, or a position outside the old
                    // range would be cut to fit it.
                    slider->SetRange(sl->range().first, sl->range().second);
                    slider->SetValue(sl->position());
                }
            }
            break;
        case Change::Other:
            if (dynamic_cast<CanvasWindow*>(&w) || dynamic_cast<GlWindow*>(&w)) {
                p->Refresh(false);
            } else if (auto* e = dynamic_cast<EditBox*>(&w)) {
                p->SetForegroundColour(e->hasTextColour()
                                           ? wxColour(red(e->textColour()), green(e->textColour()),
                                                      blue(e->textColour()))
                                           : wxNullColour);
                p->Refresh();
            } else if (auto* d = dynamic_cast<Dialog*>(&w); d && !w.parent()) {
                setIcon(static_cast<wxDialog*>(p), *d);
            }
            break;
        // Nothing to copy here: focus is moved to the peer by focusChanged().
        case Change::Focus: break;
    }
}

void WxBackend::cursorChanged(Window& w) {
    if (wxWindow* p = impl_->peer(&w)) p->SetCursor(wxCursorOf(w.cursor()));
}

namespace {
// Radio marks only when an entry is checked: wx checks the first radio
// entry of a group by itself. Items take the wx ids that stand for the
// model's (wx refuses ids past its item range), so the menu-open update
// finds each one's state and the answer maps back.
void fillPopup(WxBackend::Impl& im, wxMenu& popup, const Menu& menu) {
    const bool radio = std::any_of(menu.entries().begin(), menu.entries().end(),
                                   [](const Menu::Entry& e) { return e.checked; });
    for (const Menu::Entry& e : menu.entries()) {
        if (e.separator) {
            popup.AppendSeparator();
            continue;
        }
        // The same id mapping as the menu bar's, so an entry and a command with one model id share
        // one wx id.
        const int id = im.wxIdFor(e.id);
        wxMenuItem* item =
            radio ? popup.AppendRadioItem(id, wx(e.text)) : popup.Append(id, wx(e.text));
        if (e.checked) item->Check(true);
    }
}

// Zero means the menu was closed without a choice, so an entry whose model id is 0 cannot be told
// from that.
int popupChoice(const WxBackend::Impl& im, int chosen) {
    return chosen == wxID_NONE ? 0 : im.modelIdOf(chosen);
}
}  // namespace

// Returns the model id of the chosen entry and blocks until the menu closes. The point is relative
// to the owner's client area. An owner without a peer or an empty menu gives 0 without showing
// anything.
int WxBackend::trackPopupMenu(Window& owner, const Menu& menu, Point at) {
    wxWindow* p = impl_->peer(&owner);
    if (!p || menu.empty()) return 0;
    wxMenu popup;
    fillPopup(*impl_, popup, menu);
    // GTK places the menu itself: below the point when it fits there.
    return popupChoice(*impl_, p->GetPopupMenuSelectionFromUser(popup, wxPoint(at.x, at.y)));
}

// The pointer wx reads now is where the menu belongs; `at` may be stale
// by the time the menu opens.
int WxBackend::trackPopupMenuAtPointer(Window& owner, const Menu& menu, Point) {
    wxWindow* p = impl_->peer(&owner);
    if (!p || menu.empty()) return 0;
    wxMenu popup;
    fillPopup(*impl_, popup, menu);
    return popupChoice(*impl_, p->GetPopupMenuSelectionFromUser(popup));
}

void WxBackend::destroyed(Window& w) {
    Impl& im = *impl_;
    // Everything keyed by the window's address is dropped, even if it has no peer: a timer left
    // behind would fire for a dead window, and a later window at the same address would inherit
    // the old entries.
    for (auto it = im.timers.begin(); it != im.timers.end();)
        it = it->first.first == &w ? im.timers.erase(it) : std::next(it);
    im.ended.erase(&w);
    im.grown.erase(&w);
    im.tabExtra.erase(&w);
    std::erase(im.topLevels, &w);
    wxWindow* p = im.peer(&w);
    if (!p) return;
    im.peers.erase(&w);
    im.models.erase(p);
    w.setPeer(nullptr);
    // Children of this peer that the model still knows go with it.
    for (auto it = im.peers.begin(); it != im.peers.end();) {
        if (it->second->GetParent() == p) {
            im.models.erase(it->second);
            it->first->setPeer(nullptr);
            it = im.peers.erase(it);
        } else {
            ++it;
        }
    }
    // Comes last, when the maps no longer know the window. wx deletes a top-level window only at
    // idle time, and handlers called until then find it no longer alive and return.
    p->Destroy();
}

void WxBackend::focusChanged(Window* now) {
    wxWindow* p = impl_->peer(now);
    // Setting the focus again on the control that has it would only raise needless focus events.
    // The Mirror below keeps the focus handler in bindControl() from reporting this change to the
    // model.
    if (!p || wxWindow::FindFocus() == p) return;
    Mirror guard(impl_->mirroring);
    p->SetFocus();
}

// ---- input from wx ----

void WxBackend::bindControl(Window& w, wxWindow* peer) {
    // Wraps a model call so that it runs from the loop and only if the window still exists then.
    // Handlers that use it may capture the concrete control pointer too, since it is the same
    // object whose life is checked.
    auto later = [this, &w](std::function<void(Window&)> fn) {
        postCall([this, &w, fn] {
            if (impl_->alive(&w)) fn(w);
        });
    };
    peer->Bind(wxEVT_SET_FOCUS, [this, later](wxFocusEvent& e) {
        e.Skip();
        if (impl_->mirroring) return;
        // Validation of the control left runs from here, never inside GTK's handler.
        later([](Window& m) {
            // Tested when the posted call runs: by then the model may already have the focus here,
            // or the control may have been disabled.
            if (Window::focus() != &m && m.canFocus()) m.setFocus();
        });
    });
    // Caret moves by mouse and by arrow keys are handled by wx alone, so before a key is applied
    // the model's selection has to be taken from the peer. Character positions are turned back
    // into byte offsets on the way.
    auto syncSelection = [&w, peer] {
        long a = 0, b = 0;
        if (auto* t = dynamic_cast<wxTextCtrl*>(peer)) t->GetSelection(&a, &b);
        if (auto* c = dynamic_cast<wxComboBox*>(peer)) c->GetSelection(&a, &b);
        if (auto* e = dynamic_cast<EditBox*>(&w))
            e->setSelection(toBytes(e->text(), a), toBytes(e->text(), b));
        if (auto* c = dynamic_cast<ComboBox*>(&w))
            c->setSelection(toBytes(c->text(), a), toBytes(c->text(), b));
    };
    if (dynamic_cast<EditBox*>(&w) || dynamic_cast<ComboBox*>(&w)) {
        peer->Bind(wxEVT_CHAR, [this, &w, syncSelection](wxKeyEvent& e) {
            if (!impl_->alive(&w)) {
                e.Skip();
                return;
            }
            int code = e.GetKeyCode();
            wxChar uc = e.GetUnicodeKey();
            // Shortcuts and keys without a character, such as the arrows, are left to wx.
            // Backspace and Delete are let through although they may carry no character, because
            // they edit the text and the model has to do that.
            if (e.ControlDown() || e.AltDown() ||
                (uc == WXK_NONE && code != WXK_BACK && code != WXK_DELETE)) {
                e.Skip();
                return;
            }
            Mirror none(impl_->mirroring);
            syncSelection();
            KeyEvent k;
            if (code == WXK_DELETE) {
                k = keyDown(Key::Delete, e.ShiftDown());
            } else {
                k.kind = KeyEvent::Char;
                // Backspace travels as character 8, while Delete is sent as a key-down above; the
                // model gets them by different routes.
                k.ch = code == WXK_BACK ? 8 : uint32_t(uc);
                k.mods.shift = e.ShiftDown();
            }
            impl_->mirroring = 0;
            w.userKey(k);
        });
        // The event is not skipped, so wx does not insert the text itself; the model does, and its
        // change is mirrored back. If the clipboard cannot be opened or holds no text, the model
        // is given an empty string.
        peer->Bind(wxEVT_TEXT_PASTE, [this, &w](wxClipboardTextEvent&) {
            if (!impl_->alive(&w)) return;
            std::string text;
            if (wxTheClipboard->Open()) {
                wxTextDataObject data;
                if (wxTheClipboard->GetData(data)) text = utf8(data.GetText());
                wxTheClipboard->Close();
            }
            if (auto* e = dynamic_cast<EditBox*>(&w)) e->userPaste(text);
            if (auto* c = dynamic_cast<ComboBox*>(&w)) c->userPaste(text);
        });
    }
    if (dynamic_cast<PushButton*>(&w))
        peer->Bind(wxEVT_BUTTON,
                   [later](wxCommandEvent&) { later([](Window& m) { m.userClick(); }); });
    if (dynamic_cast<CheckBox*>(&w))
        peer->Bind(wxEVT_CHECKBOX,
                   [later](wxCommandEvent&) { later([](Window& m) { m.userClick(); }); });
    if (dynamic_cast<RadioButton*>(&w))
        peer->Bind(wxEVT_RADIOBUTTON,
                   [later](wxCommandEvent&) { later([](Window& m) { m.userClick(); }); });
    if (auto* c = dynamic_cast<ComboBox*>(&w)) {
        // Bound to two events because a wxComboBox sends one and a wxChoice the other. The index
        // is read at once, as the event is gone when the posted call runs.
        auto picked = [later, c](wxCommandEvent& e) {
            int i = e.GetSelection();
            later([c, i](Window&) { c->userSelect(i); });
        };
        peer->Bind(wxEVT_COMBOBOX, picked);
        peer->Bind(wxEVT_CHOICE, picked);
    }
    if (auto* s = dynamic_cast<SpinButton*>(&w)) {
        // When the button went down, shared by the handlers that set and read it. It lets the
        // model tell how long a spinner has been held.
        auto pressed = std::make_shared<std::chrono::steady_clock::time_point>();
        peer->Bind(wxEVT_LEFT_DOWN, [pressed](wxMouseEvent& e) {
            *pressed = std::chrono::steady_clock::now();
            e.Skip();
        });
        auto step = [later, s, pressed](int dir) {
            Ms held = 0;
            // With the button down, a step 1200 ms after the press passes held = 1200. A step from
            // the keyboard passes 0.
            if (wxGetMouseState().LeftIsDown())
                held = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - *pressed)
                           .count();
            later([s, dir, held](Window&) { s->userSpin(dir, held); });
        };
        peer->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent&) { step(+1); });
        peer->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent&) { step(-1); });
    }
    if (auto* bar = dynamic_cast<ScrollBar*>(&w)) {
        // Each code as it comes; a press on the bar reaches the model first.
        peer->Bind(wxEVT_LEFT_DOWN, [this, &w](wxMouseEvent& e) {
            // Skipped so that the scroll bar still handles the press itself and goes on to send
            // the scroll events bound below.
            e.Skip();
            if (!impl_->alive(&w)) return;
            MouseEvent event;
            event.action = MouseAction::LeftDown;
            event.at = {e.GetX(), e.GetY()};
            w.userMouse(event);
        });
        const std::pair<wxEventTypeTag<wxScrollEvent>, Scroll> codes[] = {
            {wxEVT_SCROLL_LINEUP, Scroll::LineUp},
            {wxEVT_SCROLL_LINEDOWN, Scroll::LineDown},
            {wxEVT_SCROLL_PAGEUP, Scroll::PageUp},
            {wxEVT_SCROLL_PAGEDOWN, Scroll::PageDown},
            {wxEVT_SCROLL_THUMBTRACK, Scroll::ThumbTrack},
            {wxEVT_SCROLL_THUMBRELEASE, Scroll::ThumbPosition},
            {wxEVT_SCROLL_TOP, Scroll::Top},
            {wxEVT_SCROLL_BOTTOM, Scroll::Bottom},
            {wxEVT_SCROLL_CHANGED, Scroll::EndScroll}};
        for (auto [type, code] : codes)
            peer->Bind(type, [this, bar, code = code](wxScrollEvent& e) {
                if (impl_->mirroring) return;
                // Undoes the shift made by SetScrollbar(): position 2 of a bar whose model range
                // starts at 10 is reported as 12. It is computed now, with the range the event
                // belongs to, and not when the posted call runs.
                const int pos = e.GetPosition() + bar->range().first;
                postCall([this, bar, code, pos] {
                    if (impl_->alive(bar)) bar->userScrollCode(code, pos);
                });
            });
    } else if (auto* s = dynamic_cast<Slider*>(&w)) {
        // Reports the position when a change is complete, so the model hears of a drag at its end
        // and not at every step.
        peer->Bind(wxEVT_SCROLL_CHANGED, [later, s](wxScrollEvent& e) {
            int pos = e.GetPosition();
            later([s, pos](Window&) { s->userSlide(pos, Scroll::ThumbPosition); });
        });
    }
    if (auto* l = dynamic_cast<ListView*>(&w)) {
        peer->Bind(wxEVT_LIST_ITEM_SELECTED, [later, l](wxListEvent& e) {
            int i = int(e.GetIndex());
            later([l, i](Window&) { l->userClick(i, false); });
        });
        // Activation is a double click or Enter and is passed on as a click with true. A double
        // click on an unselected row sends the selection first, so the model sees a plain click
        // before it.
        peer->Bind(wxEVT_LIST_ITEM_ACTIVATED, [later, l](wxListEvent& e) {
            int i = int(e.GetIndex());
            later([l, i](Window&) { l->userClick(i, true); });
        });
    }
}

// ---- loop ----

int WxBackend::runModal(Window& top) {
    Impl& im = *impl_;
    // Removes the result of an earlier run of the same window, which would end the new loop at
    // once.
    im.ended.erase(&top);
    wxWindow* p = im.peer(&top);
    if (!p) return IDCANCEL;
    {
        // Disables the other top-level windows for as long as the block lasts; its destructor
        // enables them again. The loop keeps pumping model events too, so timers, posted calls and
        // nested modal windows work meanwhile. The window must not be destroyed before this
        // returns, as destroyed() removes the result being waited for.
        wxWindowDisabler others(p);
        p->Show();
        while (!im.quit && !im.ended.count(&top)) pumpOne(-1);
    }
    auto it = im.ended.find(&top);
    // No result is recorded when the loop ended because of quit(), and the dialog then counts as
    // cancelled.
    return it == im.ended.end() ? IDCANCEL : it->second;
}

// Only records the result. runModal() sees it after the current pumpOne() has returned; hiding or
// destroying the window is up to the caller.
void WxBackend::endModal(Window& top, int result) { impl_->ended[&top] = result; }

void WxBackend::postCall(std::function<void()> call) {
    if (!impl_->ok || !wxTheApp) return;
    // The queued call runs at the next ProcessPendingEvents() in pumpOne() or wait(), after the
    // handler that posted it. The wake-up that follows ends a wait already under way, so the call
    // is not held back until a timeout.
    wxTheApp->CallAfter(std::move(call));
    wxWakeUpIdle();
}

bool WxBackend::setTimer(Window& w, int id, Ms period) {
    // Setting a timer that already exists for the same window and id destroys the old one, which
    // stops it, and starts again with the new period.
    auto& t = impl_->timers[{&w, id}];
    t = std::make_unique<ModelTimer>(&w, id);
    return t->Start(int(period));
}

void WxBackend::killTimer(Window& w, int id) { impl_->timers.erase({&w, id}); }

void WxBackend::captureMouse(Window& w) {
    // wx keeps a stack of captures and objects to a window capturing twice, so a repeated call is
    // ignored. releaseMouse() makes the matching test.
    if (wxWindow* p = impl_->peer(&w); p && !p->HasCapture()) p->CaptureMouse();
}

void WxBackend::releaseMouse(Window& w) {
    if (wxWindow* p = impl_->peer(&w); p && p->HasCapture()) p->ReleaseMouse();
}

// Does one round of work and returns false once the program is to end. Posted calls come first,
// then one queued model event; only when there is none do wx events get their turn. A negative
// timeout waits at most 100 ms, so callers that want to wait longer call it in a loop.
bool WxBackend::pumpOne(double timeoutSeconds) {
    Impl& im = *impl_;
    if (im.quit || !im.ok) return false;
    wxTheApp->ProcessPendingEvents();
    plat::Event e;
    if (peek(&e, true)) {
        dispatchEvent(e);
        return !im.quit;
    }
    if (im.loop->Pending()) {
        im.loop->Dispatch();
    } else {
        // GTK cannot wait without dispatching: the wait handles what woke it.
        unsigned long ms = timeoutSeconds < 0 ? 100 : (unsigned long)(timeoutSeconds * 1000);
        if (im.loop->DispatchTimeout(ms) == 0) wxTheApp->ProcessIdle();
    }
    wxTheApp->ProcessPendingEvents();
    return !im.quit;
}

bool WxBackend::pending() {
    if (!impl_->ok) return false;
    {
        // The lock covers the model's queue only and is released before wx is asked.
        std::lock_guard<std::mutex> lock(impl_->mutex);
        if (!impl_->events.empty()) return true;
    }
    return impl_->loop->Pending() || wxTheApp->HasPendingEvents();
}

void WxBackend::quit(int code) {
    // Nothing is stopped here: pumpOne(), runModal() and wait() test the flag and leave by
    // themselves, and the wake-up below makes a sleeping loop look at it soon.
    impl_->quit = true;
    // A failed script makes the run fail, whatever the program answers.
    impl_->exitCode = impl_->script && impl_->script->failed() ? 1 : code;
    wxWakeUpIdle();
}

int WxBackend::exitCode() const { return impl_->exitCode; }

void WxBackend::post(plat::Event event) {
    // Stamped on arrival with the clock of now(), so a time set by the caller is overwritten.
    event.time = now();
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->events.push_back(event);
    }
    // Called after the lock is released, so the woken loop can read the queue straight away.
    if (impl_->ok) wxWakeUpIdle();
}

bool WxBackend::peek(plat::Event* out, bool remove) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (impl_->events.empty()) return false;
    // out may be null when the caller only wants to know whether an event is there, as wait()
    // does. The event is copied before it is removed.
    if (out) *out = impl_->events.front();
    if (remove) impl_->events.pop_front();
    return true;
}

// Waits until a model event is queued, without taking it out; wx events and posted calls are
// handled meanwhile. A negative timeout waits until an event or quit(), and a timeout of 0 returns
// at once without dispatching anything.
bool WxBackend::wait(double timeoutSeconds) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (peek(nullptr, false)) return true;
        double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (impl_->quit || (timeoutSeconds >= 0 && elapsed >= timeoutSeconds)) return false;
        double left = timeoutSeconds < 0 ? -1 : timeoutSeconds - elapsed;
        wxTheApp->ProcessPendingEvents();
        // One millisecond is added because the conversion cuts fractions off: 0.0004 s left would
        // become 0 ms and the loop would spin. Without a limit it wakes every 100 ms to look at
        // the queue and the quit flag.
        impl_->loop->DispatchTimeout(left < 0 ? 100 : (unsigned long)(left * 1000) + 1);
    }
}

double WxBackend::now() const {
    // Seconds on the steady clock, whose starting point is arbitrary. Only differences between two
    // values mean something.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ---- layout check ----

namespace {

bool cellsMeet(const Rect& a, const Rect& b) {
    // The right and bottom edges do not belong to a rectangle, so neighbours that only touch, one
    // ending at x = 50 and the other starting there, do not meet.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The layout cell a control stands in: a combo box's cell includes its
// drop-down list, so only its first line counts.
Rect tableCell(const Window& w) {
    // If a combo box's cell runs from 20 to 120 and a line is 24 pixels high, the bottom becomes
    // 44. A cell already shorter than a line is left as it is.
    Rect r = w.rect();
    if (dynamic_cast<const ComboBox*>(&w))
        r.bottom =
            std::min(r.bottom, r.top + w.dialogUnits(Rect::xywh(0, 0, 0, kLineHeightDlu)).height());
    return r;
}

std::string describe(const Window& w) {
    std::string s = "control " + std::to_string(w.id());
    if (!w.text().empty()) s += " \"" + w.text() + "\"";
    return s;
}

std::string box(const wxRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

}  // namespace

// Walks the visible windows below top and compares where wx has put each peer with what the layout
// and the controls ask for. It changes nothing on screen apart from the brief size measuring in
// peerBestSize().
std::vector<std::string> WxBackend::layoutFaults(Window& top) const {
    std::vector<std::string> faults;
    // The smallest screen the programs are made for.
    constexpr int kScreenWidth = 1024, kScreenHeight = 768;
    if (wxWindow* own = impl_->peer(&top); own && !top.parent()) {
        const wxSize outer = own->GetSize();
        if (outer.x > kScreenWidth || outer.y > kScreenHeight)
            faults.push_back(describe(top) + " is " + std::to_string(outer.x) + "x" +
                             std::to_string(outer.y) + ", larger than a " +
                             std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) +
                             " screen");
    }
    if (auto* sheet = dynamic_cast<PageSheet*>(&top)) {
        // A page starts below the tab row, or the row hides its top.
        wxNotebook* book = nullptr;
        if (wxWindow* own = impl_->peer(&top))
            for (wxWindow* c : own->GetChildren())
                if (auto* b = dynamic_cast<wxNotebook*>(c)) book = b;
        wxWindow* area = book ? book->GetCurrentPage() : nullptr;
        for (int i = 0; area && i < sheet->pageCount(); ++i) {
            Page* page = sheet->page(i);
            wxWindow* p = page ? impl_->peer(page) : nullptr;
            if (!p || !page->visible()) continue;
            // Both positions are relative to their own parent, so the sum gives the page area's
            // top within the dialog, in which the page's peer is placed as well.
            const int areaTop = book->GetPosition().y + area->GetPosition().y;
            if (p->GetPosition().y < areaTop)
                faults.push_back(describe(*page) + " at " + box(p->GetRect()) +
                                 " is under the tab row, whose pages start at " +
                                 std::to_string(areaTop));
        }
    }
    // The windows still to be looked into. Hidden children are not added, so what lies inside a
    // hidden page is not checked at all.
    std::vector<Window*> parents{&top};
    while (!parents.empty()) {
        Window* parent = parents.back();
        parents.pop_back();
        wxWindow* own = impl_->peer(parent);
        if (!own) continue;
        wxSize area = own->GetClientSize();
        std::vector<Window*> kids;
        for (Window* c : parent->children())
            if (impl_->peer(c) && c->visible()) kids.push_back(c);
        parents.insert(parents.end(), kids.begin(), kids.end());
        for (size_t i = 0; i < kids.size(); ++i) {
            Window& c = *kids[i];
            wxRect a = impl_->peer(&c)->GetRect();
            Size best = peerBestSize(c, impl_->peer(&c));
            if (a.width < best.width || a.height < best.height)
                faults.push_back(describe(c) + " is " + box(a) + ", below its best size " +
                                 std::to_string(best.width) + "x" + std::to_string(best.height));
            if (a.x < 0 || a.y < 0 || a.x + a.width > area.x || a.y + a.height > area.y)
                faults.push_back(describe(c) + " at " + box(a) + " is outside its dialog of " +
                                 std::to_string(area.x) + "x" + std::to_string(area.y));
            // Starting at i + 1 compares each pair of siblings once, so an overlap is reported a
            // single time.
            for (size_t j = i + 1; j < kids.size(); ++j) {
                wxRect b = impl_->peer(kids[j])->GetRect();
                // Overlap is a fault only if the layout did not ask for it. A group box around its
                // controls overlaps them in the layout too and is not reported; two fields whose
                // cells are apart but whose peers grew into each other are.
                if (a.Intersects(b) && !cellsMeet(tableCell(c), tableCell(*kids[j])))
                    faults.push_back(describe(c) + " at " + box(a) + " overlaps " +
                                     describe(*kids[j]) + " at " + box(b));
            }
        }
    }
    return faults;
}

}  // namespace plat::ui
