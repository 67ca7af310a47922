#pragma once
// What the dialog and page bases share: the resource module the window's
// templates come from, made current while the window is run or created.

#include <basics/QbString.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Window.h>

#include <string>

class KxMetaMgr;

template <class Base>
class KxModuleDialog : public Base {
public:
    KxModuleDialog(const QbString& module, plat::ui::ResourceRef layout, plat::ui::Window* parent)
        : Base(std::move(layout), parent), module_(module) {}

    QbString GetResourceDLL() const { return module_; }
    void SetResourceDLL(const QbString& module) {
        module_ = module;
        this->setLayout({kxUtf8(module), this->layout().name});
    }
    KxMetaMgr* getMetaMgr() const { return metaMgr_; }
    void setMetaMgr(KxMetaMgr* mgr) { metaMgr_ = mgr; }

    // The modal run with the module's resources current; -1 when the
    // template is missing.
    virtual int DoModal() {
        KxResourceSwitch resources(module_);
        return this->runModal();
    }
    // Creates the modeless window from the template; false when it is missing.
    virtual bool Create(const char* templateName, plat::ui::Window* parent) {
        this->setLayout({kxUtf8(module_), std::string(templateName ? templateName : "")});
        KxResourceSwitch resources(module_);
        return this->createModeless(parent, popup_);
    }
    bool Create(unsigned int templateId, plat::ui::Window* parent) {
        return Create(std::to_string(templateId).c_str(), parent);
    }

protected:
    // Created as a pop-up window rather than a plain modeless one.
    void setPopup(bool on) { popup_ = on; }

    QbString module_;
    KxMetaMgr* metaMgr_ = nullptr;
    bool popup_ = false;
};
