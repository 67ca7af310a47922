/*
 * Edits the colour a document clears to, on one page of its property sheet. Two colours carry the
 * state: reference, read from the document when the page opens, and current, which the swatch
 * shows. A click on the swatch hands current to the installed inspector, whose callback stores the
 * picked colour and marks the page modified. Applying runs one command that writes current and
 * passes the document's fallback settings through as they are.
 */
#include <app/KxDocClearToPropPage.h>

#include <app/KxDoc.h>
#include <document/KxSetFallbackCmd.h>
#include <managers/KxDocPropertiesMgr.h>
#include <platformui/Canvas.h>

namespace plui = plat::ui;

namespace {
constexpr plui::ControlId kClearToButton = 232;

// Shared by the page's instances and built on first use, so it can be installed before a page
// exists.
KxDocClearToPropPage::Inspector& clearToInspector() {
    static KxDocClearToPropPage::Inspector inspector;
    return inspector;
}

plui::Colour clearToColour(const SbColor& c) {
    // Clamps first, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.7 gives 255.
    const auto byte = [](float v) { return int(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    return plui::rgb(byte(c[0]), byte(c[1]), byte(c[2]));
}
}  // namespace

KxDocClearToPropPage::KxDocClearToPropPage() : KxDocPropPage(122, 0) {}

KxDocClearToPropPage::~KxDocClearToPropPage() = default;

void KxDocClearToPropPage::setInspector(Inspector inspector) {
    clearToInspector() = std::move(inspector);
}

// The page does not read current from the document, so the caller supplies it here.
void KxDocClearToPropPage::setClearColor(float r, float g, float b) { current.setValue(r, g, b); }

bool KxDocClearToPropPage::onInitDialog() {
    KxDocPropPage::onInitDialog();
    // The reference is what the document holds now, so an unchanged colour
    // is no change (a fixed grey reference made OK record a step).
    if (KxDocPropertiesMgr* props = getDoc() ? getDoc()->getDocPropertiesMgr() : nullptr)
        reference = props->getClearColor();
    auto& swatch = control<plui::CanvasWindow>(kClearToButton);
    swatch.setPaintHandler([this](plui::Canvas& canvas) {
        const plui::Rect r = control<plui::Window>(kClearToButton).rect();
        // The canvas is drawn from its own origin, so only the size of the control's rectangle is
        // used.
        const plui::Rect face{0, 0, r.width(), r.height()};
        canvas.buttonFace(face, false);
        // Reads current at paint time, which is why invalidating the swatch is enough to show a
        // new colour.
        canvas.fillRect({face.left + 5, face.top + 5, face.right - 5, face.bottom - 5},
                        clearToColour(current));
    });
    showSwatch();
    return true;
}

void KxDocClearToPropPage::exchange(plui::Exchange& dx) {
    dx.prepare(kClearToButton);
    if (!dx.saving()) showSwatch();
}

void KxDocClearToPropPage::showSwatch() {
    if (hasWindow()) control<plui::Window>(kClearToButton).invalidate();
}

bool KxDocClearToPropPage::onCommand(plui::ControlId id, int code) {
    using P = KxDocClearToPropPage;
    static constexpr plui::On<P> map[] = {
        {kClearToButton, kClearToButton, plui::code::Clicked, &P::onColorButton},
    };
    if (plui::dispatch(this, map, id, code)) return true;
    return KxDocPropPage::onCommand(id, code);
}

void KxDocClearToPropPage::onColorButton(plui::ControlId) {
    if (!clearToInspector()) return;
    // The callback keeps a pointer to this page, so it must not be called once the page is gone.
    clearToInspector()(control<plui::Window>(kClearToButton), current,
                       [this](const SbColor& colour) { onColorChanged(colour); });
}

void KxDocClearToPropPage::onColorChanged(const SbColor& colour) {
    current = colour;
    showSwatch();
    if (isChanged()) setModified(true);
}

void KxDocClearToPropPage::onCancel() {
    current = reference;
    showSwatch();
    KxDocPropPage::onCancel();
}

bool KxDocClearToPropPage::onApply() {
    KxDocPropPage::onApply();
    applyAsOneStep();
    setModified(false);
    return true;
}

bool KxDocClearToPropPage::isChanged() { return initialised && !(reference == current); }

bool KxDocClearToPropPage::applyChanges() {
    if (!initialised) return true;
    KxDocPropertiesMgr* props = getDoc() ? getDoc()->getDocPropertiesMgr() : nullptr;
    if (props != nullptr && isChanged()) {
        auto* cmd = new KxSetFallbackCmd(QbString("SetFallback"), getMetaMgr());
        // The command sets option, file, HTML and colour together; the first three are read back
        // from the document so that the colour alone changes.
        cmd->setFallback(
            static_cast<KxDocPropertiesMgr::KxFallbackOption>(props->getFallbackOption()),
            QbString(props->getFallbackFile().c_str()), QbString(props->getFallbackHtml().c_str()),
            current);
        // A command that fails leaves reference alone, so the colour still counts as changed.
        if (run(cmd)) reference = current;
    }
    setModified(false);
    initialised = 0;
    return true;
}
