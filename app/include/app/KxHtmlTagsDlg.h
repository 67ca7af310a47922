#pragma once
// The dialog that shows the markup embedding the document's published world
// in a web page, copies it to the clipboard and saves it as a small HTML
// file. The markup comes from the document properties manager.

#include <basics/QbString.h>
#include <managers/KxCDialog.h>

#include <string>

class KxHtmlTagsDlg : public KxCDialog {
public:
    KxHtmlTagsDlg(KxMetaMgr* mgr, plat::ui::Window* parent);

    // The URL of the published world as seen from `base` (a file path, may
    // be empty): the placeholder name when nothing is published yet.
    QbString worldUrl(const std::string& base) const;
    // Every line end (LF, CRLF) as CR LF; a lone CR is kept as it is.
    static std::string toCrLf(const std::string& text);
    // The whole HTML file for `markup`.
    static std::string htmlFile(const std::string& markup);

    void copyHtmlTags(plat::ui::ControlId = 0);
    void saveHtmlFile(plat::ui::ControlId = 0);

protected:
    bool onInitDialog() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    void close(plat::ui::ControlId);
    std::string markup(const std::string& base) const;
};
