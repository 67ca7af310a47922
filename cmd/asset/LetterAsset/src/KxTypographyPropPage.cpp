/*
 * Shows and edits the font family, style, script and size of a text asset on one property page.
 * Showing runs from the asset to the controls: refresh reads the shared format and blanks whatever
 * is mixed. Editing runs back: onCommand routes a control's notice to onSelchange or
 * onSizeApplied, and these pass issueFormat a format whose valid bits name the attributes to
 * change. Family, style and script form a chain, so a new family refills the styles and a new
 * style refills the scripts. Both edit handlers act only while updateCount is zero.
 */
#include <LetterAsset/KxFontInfo.h>
#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxLetterPropPages.h>
#include <LetterAsset/KxOutlineInfo.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxPropertiesMgrServices.h>
#include <platformui/Controls.h>
#include <uikit/QbMfcDDX.h>

#include <set>
#include <string>

namespace plui = plat::ui;

namespace {
const char* const kTypographySizes[] = {"12", "14", "18", "24", "36", "48", "72", "96", "144"};

// The QbCharString temporary dies at the end of the return statement, so its characters are copied
// into a std::string instead of being handed out as a pointer.
std::string typographyText(const QbString& s) {
    return std::string(static_cast<const char*>(QbCharString(s)));
}

// Selects the item equal to `name`; none (and the name cleared) when the
// selection is mixed.
void showTypographyName(plui::ComboBox& box, QbString& name, bool valid, const QbString& value) {
    if (valid) {
        // A value that no item equals gives -1 and leaves the box unselected, while `name` keeps
        // what the page held before.
        box.setCurrent(box.findExact(typographyText(value)));
    } else {
        box.setCurrent(-1);
        name = QbString("");
    }
}
}  // namespace

KxTypographyPropPage::KxTypographyPropPage(const QbString& module)
    : KxLetterPropPage(module, templateId) {
    // The combo holds hundredths of the stored size, so this range stands for 0.01 to 99.99 in the
    // format.
    sizeCombo.setRange(1.0f, 9999.0f);
    sizeCombo.setFormat("%.4g");
}

bool KxTypographyPropPage::onInitDialog() {
    KxCPropertyPage::onInitDialog();
    // The bracket holds updateCount above zero while the lists are filled, so a selection notice
    // sent meanwhile cannot issue a command through onSelchange.
    beginUpdate();
    sizeCombo.showSpinner(true);
    sizeCombo.setSpinIncrement(0.5f);
    fillPresets(kSizeCombo, kTypographySizes, int(std::size(kTypographySizes)));
    if (asset != nullptr) {
        // The names must be loaded before updateFontList, which looks up fontName in the list and
        // then the styles and scripts of that family.
        const KxTypeFormat& insertion = asset->getFormat(-1);
        fontName = insertion.getFont();
        styleName = insertion.getFontStyle();
        scriptName = insertion.getFontScript();
    }
    updateFontList();
    endUpdate();
    return true;
}

// Only the size combo is bound to a member here; onSelchange reads the three name boxes directly.
void KxTypographyPropPage::exchangeControls(plui::Exchange& dx) {
    for (plui::ControlId id : {kAppearanceButton, kStyleCombo, kScriptCombo, kFontCombo})
        dx.prepare(id);
    DDX_QbMfcComboBox(dx, kSizeCombo, sizeCombo);
}

bool KxTypographyPropPage::onCommand(plui::ControlId id, int code) {
    // onSizeApplied reads the asset without testing it, so this guard has to stay in front of that
    // call.
    if (asset != nullptr) {
        // The appearance inspector, shown for this text alone.
        if (id == kAppearanceButton && code == plui::code::Clicked) {
            KxMetaMgr* meta = asset->getMetaMgr();
            if (auto* properties = meta != nullptr ? dynamic_cast<KxPropertiesMgrServices*>(
                                                         meta->getPropertiesMgr())
                                                   : nullptr)
                properties->showAppearanceInspector(asset);
            // The click counts as handled even when there is no properties manager to show the
            // inspector.
            return true;
        }
        if ((id == kFontCombo || id == kStyleCombo || id == kScriptCombo) &&
            code == plui::code::SelChange) {
            onSelchange(id);
            return true;
        }
        if (id == kSizeCombo && code == QBMFC_APPLY) {
            onSizeApplied();
            return true;
        }
    }
    return KxLetterPropPage::onCommand(id, code);
}

void KxTypographyPropPage::refresh() {
    // Index -2 asks for what the selected characters share. A clear valid bit means that they
    // disagree on that attribute, so its value must not be shown.
    const KxTypeFormat common = asset->getFormat(-2);
    const unsigned long valid = common.getValid();
    showTypographyName(control<plui::ComboBox>(kFontCombo), fontName,
                       (valid & KxTypeFormat::FontValid) != 0, common.getFont());
    showTypographyName(control<plui::ComboBox>(kStyleCombo), styleName,
                       (valid & KxTypeFormat::FontStyleValid) != 0, common.getFontStyle());
    showTypographyName(control<plui::ComboBox>(kScriptCombo), scriptName,
                       (valid & KxTypeFormat::FontScriptValid) != 0, common.getFontScript());
    if ((valid & KxTypeFormat::FontSizeValid) != 0) {
        sizeCombo.setIndeterminate(false);
        // A stored size of 0.36 is shown as 36; onSizeApplied does the reverse.
        sizeCombo.setValue(common.getFontSize() * 100.0f);
    } else {
        sizeCombo.setIndeterminate(true);
    }
}

// Fills the family box and picks the stored family, then two common ones, then the first item. A
// fallback moves only the box: fontName keeps the stored family, so the style and script lists are
// still looked up under that name and stay empty if it has no faces.
void KxTypographyPropPage::updateFontList() {
    auto& box = control<plui::ComboBox>(kFontCombo);
    box.clearItems();
    for (const auto& entry : KxOutlineInfo::getFontDictionary()) box.addItem(entry.first);
    int at = box.findExact(typographyText(fontName));
    if (at < 0) at = box.findExact("Times New Roman");
    if (at < 0) at = box.findExact("Arial");
    if (at < 0 && box.count() > 0) at = 0;
    box.setCurrent(at);
    updateStyleList();
}

// Refills the style or script box from the faces of fontName and settles `name` on one of the
// items. The item selected before the refill wins, then `name`, then the first item, so a style
// survives a change of family when the new family has it too.
void KxTypographyPropPage::fillNames(plui::ControlId id, QbString& name, const QbString& style) {
    auto& box = control<plui::ComboBox>(id);
    // The old selection has to be read before clearItems removes it.
    const std::string kept = box.current() >= 0 ? box.itemText(box.current()) : std::string();
    box.clearItems();
    const bool styles = id == kStyleCombo;
    std::set<std::string> seen;
    // Styles are searched with an empty style so that each style of the family is offered, while
    // scripts are narrowed to the given style.
    for (const KxFontInfo* info :
         KxOutlineInfo::findFont(fontName, styles ? QbString("") : style, QbString(""))) {
        if (info == nullptr) continue;
        const std::string item = typographyText(styles ? info->styleName : info->scriptName);
        // A style found in several scripts appears in several faces; Bold in Western and in Greek
        // adds a single "Bold".
        if (seen.insert(item).second) box.addItem(item);
    }
    int at = kept.empty() ? -1 : box.findExact(kept);
    if (at < 0) at = box.findExact(typographyText(name));
    if (at < 0 && box.count() > 0) at = 0;
    box.setCurrent(at);
    // The member follows the box, and becomes empty when the family gave no items. updateStyleList
    // relies on this: the scripts are then looked up with the style that was really settled on.
    name = at >= 0 ? QbString(box.itemText(at).c_str()) : QbString("");
}

void KxTypographyPropPage::updateStyleList() {
    fillNames(kStyleCombo, styleName, QbString(""));
    updateScriptList();
}

void KxTypographyPropPage::updateScriptList() { fillNames(kScriptCombo, scriptName, styleName); }

void KxTypographyPropPage::onSelchange(plui::ControlId id) {
    auto& box = control<plui::ComboBox>(id);
    if (updateCount == 0 && updateData(true) && box.current() >= 0) {
        const QbString picked(box.itemText(box.current()).c_str());
        if (id == kFontCombo) {
            // The new family must be stored before the refill, because fillNames searches by
            // fontName.
            fontName = picked;
            updateStyleList();
        } else if (id == kStyleCombo) {
            styleName = picked;
            updateScriptList();
        } else {
            scriptName = picked;
        }
        setTheFont();
    }
    // Focus goes back to the viewer even when the pick was ignored.
    focusViewer();
}

void KxTypographyPropPage::setTheFont() {
    if (asset == nullptr) return;
    const KxTypeFormat common = asset->getFormat(-2);
    const unsigned long valid = common.getValid();
    // A name counts as changed when it is not empty and differs from the shown one, or when the
    // characters disagree on the attribute. Picking the family already shown therefore leaves
    // `changed` at 0 and issues nothing.
    auto differs = [valid](const QbString& page, const QbString& shown, unsigned long bit) {
        return (!(page == QbString("")) && !(page == shown)) || (valid & bit) == 0;
    };
    unsigned long changed = 0;
    if (differs(fontName, common.getFont(), KxTypeFormat::FontValid))
        changed |= KxTypeFormat::FontValid;
    if (differs(styleName, common.getFontStyle(), KxTypeFormat::FontStyleValid))
        changed |= KxTypeFormat::FontStyleValid;
    if (differs(scriptName, common.getFontScript(), KxTypeFormat::FontScriptValid))
        changed |= KxTypeFormat::FontScriptValid;
    if (changed == 0) return;
    KxTypeFormat format(KxTypeFormat::AllValid);
    // All three names are put into the format, but the mask names only the changed ones. Going
    // from Regular to Bold within one family and script leaves just FontStyleValid.
    format.setValid(changed);
    format.setFontAttribs(fontName, styleName, scriptName);
    issueFormat(format, "KxTypeChangeFormatCmd", false);
    // Once anything has changed, each name that is not empty is written as a default, including
    // those that did not change.
    if (!(fontName == QbString(""))) writeDefault("Type Font", fontName);
    if (!(styleName == QbString(""))) writeDefault("Type Style", styleName);
    if (!(scriptName == QbString(""))) writeDefault("Type Script", scriptName);
}

void KxTypographyPropPage::onSizeApplied() {
    if (updateCount == 0) {
        KxTypeFormat format = asset->getFormat(-1);
        const float shown = sizeCombo.getValue();
        // With 36 in the combo the format gets 0.36, while the default below keeps the 36 as
        // shown.
        format.setFontSize(shown * 0.01f);
        writeDefault("Type Font Size", double(shown));
        // The format began as a copy of the insertion format, so the mask is cut down to the size;
        // otherwise its other attributes would be applied to the selection as well.
        format.setValid(KxTypeFormat::FontSizeValid);
        issueFormat(format, "KxTypeChangeFormatCmd", false);
    }
    focusViewer();
}
