#pragma once
// The base of every property page of the program and its plug-ins: a page
// bound to a resource module (its template and caption come from it, also
// inside another module's sheet) and to the document's meta manager. When
// it becomes active its help id goes to every dialog around its sheet.

#include <managers/KxModuleDialog.h>
#include <platformui/PageSheet.h>

class KxAsset;
class KxEffect;
class KxCPropertyPage : public KxModuleDialog<plat::ui::Page> {
public:
    KxCPropertyPage();
    explicit KxCPropertyPage(const QbString& module);
    // The caption is string `captionId` of the module (none for 0).
    KxCPropertyPage(const QbString& module, unsigned int templateId, unsigned int captionId);
    KxCPropertyPage(const QbString& module, const char* templateName, unsigned int captionId);

    QbString getDLLName() const { return module_; }
    // For pages that show one element; empty here.
    virtual void setEffect(KxEffect*) {}
    virtual void setAsset(KxAsset*) {}

    const std::string& caption() const { return caption_; }

protected:
    bool onInitDialog() override;
    bool onSetActive() override;
    // Used modelessly, Cancel ends the page's window.
    void onCancel() override;
    bool onMouse(const plat::ui::MouseEvent& event) override;

private:
    void loadCaption(unsigned int captionId);

    std::string caption_;
};
