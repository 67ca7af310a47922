#pragma once
// The preview pane as a document window shows it: the preview view bound to
// its document (preview commands, viewer focus, child frame, status panes,
// messages) and answering the document's preview controls. The view table
// makes one per document window.

#include <app/KxDocumentItems.h>
#include <velorapreview/KxPreviewView.h>

class KxDoc;

class KxPreviewDocView : public KxPreviewView, public KxPreviewControl, private KxPreviewDocLink {
public:
    KxPreviewDocView(KxDoc& doc, int paneId);
    ~KxPreviewDocView() override;

    // Registers the maker with the view table and the document's preview
    // controls slot.
    static void registerView();
    // The preview view showing `doc`, or null.
    static KxPreviewDocView* of(KxDoc& doc);

    // KxPreviewControl
    void previewInBrowser() override { KxPreviewView::previewInBrowser(); }
    void doAction(int action) override;
    bool canDoAction(int action) const override;
    int getState() const override { return KxPreviewView::getState(); }

protected:
    void onTimer(int id) override;
    // Before the first paint loads the control: the player that ships with
    // the program registers itself when no player is registered.
    void onPaint(plat::ui::Canvas& canvas) override;

private:
    // KxPreviewDocLink
    void runPreview(bool clear, KxPreviewViewServices* view) override;
    void runPreviewInBrowser() override;
    void focusViewer() override;
    void setPreviewDivisor(int divisor) override;
    int frameClientWidth() override;
    void setPreviewPaneWidth(int width) override;
    void postMessage(unsigned long id, unsigned long flags) override;
    void doCommand(int command) override;

    void showStatus(int pane, const std::string& text, std::string& shown);

    KxDoc& doc;
    std::string scaleShown, rateShown;
    int ticks = 0;
    bool installChecked = false;
};
