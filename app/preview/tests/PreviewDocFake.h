#pragma once
// The document side of the preview pane for tests: the preview commands
// write their worlds to temporary files (mkstemp in TMPDIR) and hand them
// to the view as the real commands do; everything else is recorded.

#include <velorapreview/KxPreviewView.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

class PreviewDocFake : public KxPreviewDocLink {
public:
    void runPreview(bool clear, KxPreviewViewServices* target) override {
        commands.push_back(clear ? "Preview Clear" : "Preview");
        std::string path = (std::filesystem::temp_directory_path() / "previewXXXXXX").string();
        const int fd = ::mkstemp(path.data());
        if (fd < 0) return;
        const std::string text = "#VRML V2.0 utf8\n" + (clear ? std::string() : page);
        const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
        ::close(fd);
        if (!written) return;
        target->setWorldUrl("file:" + path);
        target->deleteTempFiles();
        target->addTempFile(path);
    }
    void runPreviewInBrowser() override { commands.push_back("PreviewInBrowser"); }
    void focusViewer() override { ++focused; }
    void setPreviewDivisor(int d) override { divisor = d; }
    int frameClientWidth() override { return frameWidth; }
    void setPreviewPaneWidth(int width) override {
        paneWidths.push_back(width);
        if (view) view->userSize({width, paneHeight});
    }
    void postMessage(unsigned long id, unsigned long flags) override {
        messages.push_back(int(id));
    }
    void doCommand(int command) override { docCommands.push_back(command); }

    std::string page;  // the page's world, without its header
    std::vector<std::string> commands;
    std::vector<int> messages, docCommands, paneWidths;
    int focused = 0, divisor = 0, frameWidth = -1, paneHeight = 400;
    KxPreviewView* view = nullptr;
};
