#pragma once
// Property pages and the sheet that shows them one at a time: pages are
// created on their first activation, OK saves the active page and applies
// every page created, Cancel cancels them.

#include <platformui/Dialog.h>

#include <string>
#include <vector>

namespace plat::ui {

class PageSheet;

class Page : public Dialog {
public:
    using Dialog::Dialog;
    void setModified(bool on);
    bool modified() const { return modified_; }
    bool hasWindow() const { return live(); }
    PageSheet* sheet() const { return sheet_; }

    // The sheet drives these.
    bool setActive() { return onSetActive(); }
    bool killActive() { return onKillActive(); }
    bool apply() { return onApply(); }
    void reset() { onReset(); }
    void cancel() { onCancel(); }

protected:
    // Defaults: reload on every activation but the first; updateData(true);
    // onOk(); onCancel().
    virtual bool onSetActive();
    virtual bool onKillActive();
    virtual bool onApply();
    virtual void onReset();
    void onOk() override {}
    void onCancel() override {}
    bool onInitDialog() override;

private:
    friend class PageSheet;
    PageSheet* sheet_ = nullptr;
    bool modified_ = false, firstActive_ = true;
};

struct SheetFlags {
    bool noApply = false;
    bool help = false;
};

class PageSheet : public Window {
public:
    // Ids of the sheet's own buttons.
    static constexpr ControlId kOk = IDOK, kCancel = IDCANCEL, kApply = ID_APPLY_NOW,
                               kHelp = IDHELP;

    PageSheet(std::string caption, SheetFlags flags = {});
    ~PageSheet() override;

    void addPage(Page* page);  // not owned
    // Takes the page out; the object is kept (and its window destroyed).
    void removePage(int index);
    int pageCount() const { return int(pages_.size()); }
    Page* page(int index) const;
    int activeIndex() const { return active_; }
    Page* activePage() const { return page(active_); }

    int runModal(int start = 0);
    bool createChild(Window* parent, Rect area);
    bool createModeless(Window* owner);
    // Activates a page; false when the active one refuses to be left.
    bool setActive(int index);
    Rect tabRect() const;
    // The buttons: false keeps the sheet open.
    bool pressOk();
    bool pressApply();
    void pressCancel();
    // Called by a page that changed.
    void pageModified();
    bool modal() const { return modal_; }
    int result() const { return result_; }
    bool lockedOut() const override { return false; }
    bool userKey(const KeyEvent& event) override;

protected:
    bool onCommand(ControlId id, int code) override;
    void onClose() override { pressCancel(); }

private:
    bool open(Window* owner);
    // Kill-active on the active page, then apply on every created page.
    bool saveAndApply();
    void layoutPages();
    void end(int result);

    std::vector<Page*> pages_;
    SheetFlags flags_;
    int active_ = -1, result_ = 0;
    bool modal_ = false;
    Size pageSize_;
};

}  // namespace plat::ui
