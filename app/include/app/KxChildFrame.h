#pragma once
// The window of one open project: two nested splitters holding the main,
// preview and wiring views, four view arrangements, the places of the
// preview and wiring views with the split fractions each placement keeps,
// and the title with the window number and zoom. The document properties
// read and write its layout through KxChildFrameServices.

#include <framework/KxChildFrameServices.h>
#include <platformui/Command.h>
#include <platformui/Frame.h>

#include <array>
#include <string>

class KxDoc;
class KxMainFrame;
class KxSplitterWnd;

class KxChildFrame : public plat::ui::ChildFrame, public KxChildFrameServices {
public:
    enum Views { allViews = 0, mainOnly = 1, wiringOnly = 2, previewOnly = 3 };

    KxChildFrame(KxDoc& doc, KxMainFrame* mainFrame);
    ~KxChildFrame() override;

    // Builds the splitters and views; false when the client area is empty.
    bool onCreateClient(plat::ui::Rect client);
    KxDoc& getDocument() const { return document; }

    // ---- KxChildFrameServices ----
    int getViews() const override { return views; }
    void setViews(int arrangement) override;
    int getInnerVerticalSplit() const override;
    void setInnerVerticalSplit(int percent) override;
    int getOuterVerticalSplit() const override;
    void setOuterVerticalSplit(int percent) override;
    int getInnerHorizontalSplit() const override;
    void setInnerHorizontalSplit(int percent) override;
    int getOuterHorizontalSplit() const override;
    void setOuterHorizontalSplit(int percent) override;
    bool isPreviewBelow() const override { return previewBelow; }
    void setPreviewBelow(bool below) override;
    bool isWiringBelow() const override { return wiringBelow; }
    void setWiringBelow(bool below) override;
    void setPreviewWidth(int width);

    // Window number of the document (0: its only window).
    void setWindowNumber(int number) { windowNumber = number; }
    // The document title, ":n" for one of several windows, " @ zoom%".
    std::string frameTitle() const;
    void onUpdateFrameTitle();

    KxSplitterWnd* getOuterSplitter() const { return outer; }
    KxSplitterWnd* getInnerSplitter() const { return inner; }
    const plat::ui::CommandMap& commands() const { return commandMap; }

    void onMdiActivate(bool active, plat::ui::ChildFrame* other) override;

protected:
    void onSize(plat::ui::Size size) override;

private:
    void arrange(int arrangement);
    void place(bool preview, bool wiring);
    void applyHiding();
    void showAll();
    void saveFractions();
    void restoreFractions();
    int slot() const { return (previewBelow ? 1 : 0) + (wiringBelow ? 0 : 2); }

    KxDoc& document;
    KxMainFrame* mainFrame;
    KxSplitterWnd* outer = nullptr;
    KxSplitterWnd* inner = nullptr;
    bool splittersReady = false;
    int views = allViews;
    bool previewBelow = false;
    bool wiringBelow = true;
    int windowNumber = 0;
    // Inner and outer fraction of each placement; below 0: take the
    // splitter's at the first resize.
    std::array<std::array<float, 2>, 4> fractions;
    plat::ui::CommandMap commandMap;
};
