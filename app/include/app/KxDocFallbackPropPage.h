#pragma once
// The fallback page of the document property sheet: what the published
// HTML page offers a browser without the player (nothing but the colour, an
// image file, or the user's HTML), and the small editor of that HTML.

#include <app/KxDocPropPage.h>
#include <managers/KxCDialog.h>

#include <string>

class KxFallbackHtmlDialog : public KxCDialog {
public:
    explicit KxFallbackHtmlDialog(plat::ui::Window* parent);
    void setText(const std::string& html) { text = html; }
    const std::string& getText() const { return text; }

protected:
    void exchange(plat::ui::Exchange& dx) override;

private:
    std::string text;
};

class KxDocFallbackPropPage : public KxDocPropPage {
public:
    KxDocFallbackPropPage();

    bool isChanged() override;
    bool applyChanges() override;

    // The stored option of a radio index (0, 2, 3) and back; -1 for none.
    static int optionOfIndex(int index);
    static int indexOfOption(int option);
    int getFallbackOption() const { return option; }
    const std::string& getFallbackFile() const { return file; }
    const std::string& getFallbackHtml() const { return html; }

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onApply() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    void onOptionChanged(plat::ui::ControlId);
    void onBrowseFallbackFile(plat::ui::ControlId);
    void onEditFallbackHtml(plat::ui::ControlId);
    void updateEstimate();

    std::string file;
    int optionIndex = 0;
    int option = 0;
    std::string html;
};
