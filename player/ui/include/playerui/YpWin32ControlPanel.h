#pragma once
// The drawn dashboard: paints the strip from the dashboard artwork into an
// off-screen image, which a window shows or an offscreen player window puts
// under its frame. install() makes every new player view take one.

#include <playercore/YpControlPanel.h>

#include <playerui/YpDashboardArt.h>

#include <platformui/Image.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat::ui {
class FontImageCanvas;
class Window;
}  // namespace plat::ui

class YpWin32ControlPanel : public YpControlPanel {
public:
    static constexpr int kBlinkTimer = 1002;
    // Polls for the pointer having left the dashboard.
    static constexpr int kLeaveTimer = 1000, kLeaveMs = 100;
    // Cursor ids of the playercore module for setCursor's 0 to 28 (0: the
    // system arrow).
    static int cursorId(int n);

    explicit YpWin32ControlPanel(YpView* view);
    ~YpWin32ControlPanel() override;

    // The window the dashboard window goes into at attach (not owned); without
    // one the dashboard only paints its image.
    void setParentWindow(plat::ui::Window* parent) { parent_ = parent; }
    plat::ui::Window* window() const { return window_; }
    // The viewpoint menu is on screen (keys to the 3D window wait).
    bool menuOpen() const { return menuOpen_; }
    void closeWindow() override;
    // Lets the window go without ending the dashboard: its parent is about
    // to destroy it (the view rebuilds its windows).
    void releaseWindow();

    // Paints the whole strip (background, rows, items) into the image.
    void paint();
    const plat::ui::Image& image() const { return image_; }
    bool drawsStrip() const override { return true; }
    bool drawStrip(std::vector<uint8_t>& rgba, int& width, int& height) override;

    // New player views get a drawn dashboard.
    static void install();

protected:
    int createWindow(const YpWindowDescription& parent) override;
    bool hasWindow() const override { return window_ != nullptr; }
    void postRequest(int n, intptr_t a, intptr_t b) override;
    void setBlinking(bool on) override;
    void showWindow(bool on) override;
    void copyToWindow() override;
    bool loadArtwork() override;
    void drawItem(int id, bool direct) override;
    void redraw() override;
    void drawViewpointName(bool direct) override;
    void clearLabelRow() override;
    void clearHelpRow() override;
    void drawLabel(int id) override;
    void drawHelp(int id, const std::string& text) override;
    bool pixelTest(int id, int x, int y) override;
    void applyCursor(int n) override;
    int trackViewpointMenu(const std::vector<std::string>& names, int current, int x,
                           int y) override;
    void toggleCrosshair(int x, int y) override;
    void toggleLine(int x0, int y0, int x1, int y1) override;
    void dragInput(int kind, int x, int y) override;

private:
    // Copies a w x h picture of the sheet at `pos` to (dx, dy) of the
    // image, through the mask at `maskPos` unless that has no mask.
    void copyPicture(uint32_t pos, uint32_t maskPos, int w, int h, int dx, int dy);
    // Repeats the resting picture of an artwork-only item across the width.
    void tile(int id, int top);
    void paintBackground();
    void placeWindow();
    // The x of a label of that width under its item.
    int labelPosition(int id, int textWidth) const;
    // The text canvas over the image with the seven fonts, made on first use.
    void makeFonts();

    plat::ui::Window* parent_ = nullptr;
    plat::ui::Window* window_ = nullptr;  // owned by the parent
    bool menuOpen_ = false;
    // Guards window_ for the threads that post requests to it.
    mutable std::mutex windowMutex_;
    // The pictures of the art size in use, decoded when first drawn or hit
    // and then shared by every panel of the process.
    bool ensurePictures();
    YpDashboardArt art_;
    int pictureSize_ = -1;  // the size whose pictures are due
    std::shared_ptr<const plat::ui::Image> sprite_, mask_;
    plat::ui::Image image_;
    std::unique_ptr<plat::ui::FontImageCanvas> text_;
    enum {
        kLabelFont,
        kDisabledFont,
        kHelpFont,
        kNameFont,
        kNameItalicFont,
        kSmallNameFont,
        kSmallNameItalicFont,
        kFontCount
    };
    int fonts_[kFontCount] = {};
};
