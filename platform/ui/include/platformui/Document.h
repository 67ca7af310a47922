#pragma once
// Documents and their views, and the document manager that runs the File
// commands: new, open (with the file chooser), save and save as, the
// ask-to-save prompt, closing, the list of recently used files and untitled
// numbering. Child frames come from the program's factory.

#include <platformui/Services.h>
#include <platformui/Window.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class Registry;
}

namespace plat::ui {

class Document {
public:
    virtual ~Document() = default;

    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }
    // The file name, or the untitled name before the first save.
    std::string title() const;
    void setUntitledName(std::string name) { untitled_ = std::move(name); }

    virtual bool isModified() const = 0;
    // False: the document is discarded (each reports its own failure).
    virtual bool onNewDocument() = 0;
    virtual bool onOpenDocument(const std::string& path) = 0;
    virtual bool onSaveDocument(const std::string& path) = 0;
    virtual void onCloseDocument() {}

    // The document's frames, first the one it was opened in.
    const std::vector<Window*>& frames() const { return frames_; }
    void addFrame(Window* frame) { frames_.push_back(frame); }
    void removeFrame(Window* frame);

private:
    std::string path_, untitled_ = "Untitled";
    std::vector<Window*> frames_;
};

// A window showing a document.
class View : public Window {
public:
    using Window::Window;
    Document* document() const { return document_; }
    void setDocument(Document* doc) { document_ = doc; }

private:
    Document* document_ = nullptr;
};

// A view that scrolls its content in its window.
class ScrollView : public View {
public:
    using View::View;
    Point scrollPosition() const { return scroll_; }
    void scrollTo(Point p);
    void setContentSize(Size s);
    Size contentSize() const { return content_; }

private:
    Point scroll_;
    Size content_;
};

class DocumentManager {
public:
    static constexpr int kRecentFiles = 4;

    struct Template {
        std::function<std::unique_ptr<Document>()> makeDocument;
        // Makes and shows the frame of a new or opened document; false
        // discards the document.
        std::function<bool(Document&)> makeFrame;
        // Destroys every frame of a document that goes.
        std::function<void(Document&)> destroyFrames;
        // Brings an open document's frame to the front.
        std::function<void(Document&)> activate;
        std::vector<FileFilter> filters;
        std::string defaultExtension;  // without the dot
        std::string untitled = "Untitled";
        // The open chooser's title.
        std::string openTitle;
    };

    explicit DocumentManager(Template t);
    ~DocumentManager();

    Document* newDocument();
    // Opens `path`, or activates the document that has it open already; a
    // document whose open fails is closed.
    Document* openDocument(const std::string& path);
    // Asks for a file and opens it; null when cancelled or failed.
    Document* promptOpen();
    // Save with the document's path (asking for one when it has none).
    bool save(Document& doc);
    bool saveAs(Document& doc);
    // The ask-to-save prompt of a modified document: Yes saves, No goes on
    // without saving, Cancel answers false.
    bool saveModified(Document& doc);
    // Asks to save, then closes; false when the user cancelled.
    bool close(Document& doc);
    bool closeAll();
    // Drops a document without asking (its owner closed it already).
    void forget(Document& doc);

    const std::vector<std::unique_ptr<Document>>& documents() const { return documents_; }
    Document* find(const std::string& path) const;

    const std::vector<std::string>& recentFiles() const { return recent_; }
    void addRecent(const std::string& path);
    // Opens entry `index` (0 to 3); a file that fails to open leaves the list.
    Document* openRecent(int index);
    // The list in the registry store, values "File1" to "File4" of `key`.
    void loadRecent(const Registry& registry, const std::string& key);
    void saveRecent(Registry& registry, const std::string& key) const;

private:
    std::string askForPath(FileRequest::Mode mode, const std::string& initialName);
    void discard(Document& doc);

    Template template_;
    std::vector<std::unique_ptr<Document>> documents_;
    std::vector<std::string> recent_;
    int untitledCount_ = 0;
};

}  // namespace plat::ui
