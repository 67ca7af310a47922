#include <platformui/Backend.h>
#include <platformui/Document.h>
#include <platformui/Resources.h>

#include <platform/Registry.h>

#include <algorithm>
#include <filesystem>

namespace plat::ui {

std::string Document::title() const {
    if (path_.empty()) return untitled_;
    return std::filesystem::path(path_).filename().string();
}

void Document::removeFrame(Window* frame) { std::erase(frames_, frame); }

void ScrollView::scrollTo(Point p) {
    const Rect r = rect();
    scroll_.x = std::clamp(p.x, 0, std::max(content_.width - r.width(), 0));
    scroll_.y = std::clamp(p.y, 0, std::max(content_.height - r.height(), 0));
    invalidate();
}

void ScrollView::setContentSize(Size s) {
    content_ = {std::max(s.width, 0), std::max(s.height, 0)};
    scrollTo(scroll_);
}

DocumentManager::DocumentManager(Template t) : template_(std::move(t)) {}

DocumentManager::~DocumentManager() = default;

void DocumentManager::discard(Document& doc) {
    if (template_.destroyFrames) template_.destroyFrames(doc);
    auto it = std::find_if(documents_.begin(), documents_.end(),
                           [&doc](const std::unique_ptr<Document>& d) { return d.get() == &doc; });
    if (it == documents_.end()) return;
    // Kept alive until its frames and owner let go.
    std::unique_ptr<Document> gone = std::move(*it);
    documents_.erase(it);
}

Document* DocumentManager::newDocument() {
    auto doc = template_.makeDocument ? template_.makeDocument() : nullptr;
    if (!doc) return nullptr;
    ++untitledCount_;
    doc->setUntitledName(untitledCount_ == 1 ? template_.untitled
                                             : template_.untitled + std::to_string(untitledCount_));
    Document* d = doc.get();
    documents_.push_back(std::move(doc));
    if (!d->onNewDocument() || (template_.makeFrame && !template_.makeFrame(*d))) {
        d->onCloseDocument();
        discard(*d);
        return nullptr;
    }
    return d;
}

Document* DocumentManager::find(const std::string& path) const {
    if (path.empty()) return nullptr;
    std::error_code ec;
    const auto wanted = std::filesystem::weakly_canonical(path, ec);
    for (const auto& d : documents_) {
        if (d->path().empty()) continue;
        std::error_code ec2;
        if (std::filesystem::weakly_canonical(d->path(), ec2) == wanted) return d.get();
    }
    return nullptr;
}

Document* DocumentManager::openDocument(const std::string& path) {
    if (Document* open = find(path)) {
        if (template_.activate) template_.activate(*open);
        return open;
    }
    auto doc = template_.makeDocument ? template_.makeDocument() : nullptr;
    if (!doc) return nullptr;
    Document* d = doc.get();
    documents_.push_back(std::move(doc));
    // A document whose open fails is closed, not left emptied and modified.
    if (!d->onOpenDocument(path)) {
        d->onCloseDocument();
        discard(*d);
        return nullptr;
    }
    d->setPath(path);
    if (template_.makeFrame && !template_.makeFrame(*d)) {
        d->onCloseDocument();
        discard(*d);
        return nullptr;
    }
    addRecent(path);
    return d;
}

std::string DocumentManager::askForPath(FileRequest::Mode mode, const std::string& initialName) {
    FileRequest request;
    request.mode = mode;
    request.filters = template_.filters;
    request.defaultExtension = template_.defaultExtension;
    request.initialName = initialName;
    request.title = mode == FileRequest::Open ? template_.openTitle : std::string();
    request.mustExist = mode == FileRequest::Open;
    request.overwritePrompt = mode == FileRequest::Save;
    FileResult result = Backend::current().fileChooser().choose(request);
    if (result.button != IDOK || result.names.empty()) return {};
    std::string path = result.path();
    // Save adds the default extension to a name without one.
    if (mode == FileRequest::Save && !template_.defaultExtension.empty() &&
        std::filesystem::path(path).extension().empty())
        path += "." + template_.defaultExtension;
    return path;
}

Document* DocumentManager::promptOpen() {
    const std::string path = askForPath(FileRequest::Open, "");
    return path.empty() ? nullptr : openDocument(path);
}

bool DocumentManager::save(Document& doc) {
    if (doc.path().empty()) return saveAs(doc);
    return doc.onSaveDocument(doc.path());
}

bool DocumentManager::saveAs(Document& doc) {
    // A saved project's chooser opens in the project's folder.
    const std::string path =
        askForPath(FileRequest::Save, doc.path().empty() ? doc.title() : doc.path());
    if (path.empty() || !doc.onSaveDocument(path)) return false;
    doc.setPath(path);
    addRecent(path);
    return true;
}

bool DocumentManager::saveModified(Document& doc) {
    if (!doc.isModified()) return true;
    auto ui = ResourceStore::instance().load("ui", "ENU");
    std::string text =
        ui ? ui->string(61457).value_or("Save changes to %1?") : "Save changes to %1?";
    if (auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, doc.title());
    MessageBoxRequest request;
    request.text = text;
    request.style = mb::YesNoCancel | mb::IconExclamation;
    request.source = {"ui", "61457"};
    switch (messageBox(request)) {
        case IDYES: return save(doc);
        case IDNO: return true;
        default: return false;
    }
}

bool DocumentManager::close(Document& doc) {
    if (!saveModified(doc)) return false;
    doc.onCloseDocument();
    discard(doc);
    return true;
}

bool DocumentManager::closeAll() {
    while (!documents_.empty())
        if (!close(*documents_.back())) return false;
    return true;
}

void DocumentManager::forget(Document& doc) { discard(doc); }

void DocumentManager::addRecent(const std::string& path) {
    if (path.empty()) return;
    std::erase(recent_, path);
    recent_.insert(recent_.begin(), path);
    if (recent_.size() > size_t(kRecentFiles)) recent_.resize(size_t(kRecentFiles));
}

Document* DocumentManager::openRecent(int index) {
    if (index < 0 || size_t(index) >= recent_.size()) return nullptr;
    const std::string path = recent_[size_t(index)];
    Document* d = openDocument(path);
    if (!d) std::erase(recent_, path);
    return d;
}

void DocumentManager::loadRecent(const Registry& registry, const std::string& key) {
    recent_.clear();
    for (int i = 1; i <= kRecentFiles; ++i) {
        std::string path;
        if (registry.getString(key, "File" + std::to_string(i), &path) && !path.empty())
            recent_.push_back(path);
    }
}

void DocumentManager::saveRecent(Registry& registry, const std::string& key) const {
    for (int i = 1; i <= kRecentFiles; ++i) {
        const std::string name = "File" + std::to_string(i);
        if (size_t(i) <= recent_.size())
            registry.setString(key, name, recent_[size_t(i - 1)]);
        else
            registry.deleteValue(key, name);
    }
}

}  // namespace plat::ui
