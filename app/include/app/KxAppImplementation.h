#pragma once
// The authoring program's application object: runs start-up in its fixed
// order, registers the project-file headers, keeps the open documents (at
// most ten) and answers plug-ins for the active document, the status bar
// and the header projects are saved with.

#include <framework/KxApp.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class KxDoc;

class KxAppImplementation : public KxApp {
public:
    static constexpr int kMaxDocuments = 10;
    static constexpr int kHeaderVersion = 25;

    KxAppImplementation();
    // For tests: the program path given instead of the process's own.
    explicit KxAppImplementation(const std::string& programPath);
    ~KxAppImplementation() override;

    // Start-up without windows: start-up tasks, console, scene libraries,
    // headers, sub-header, data folders. False after posting the message of
    // the step that failed.
    bool initInstance();
    // Runs the shut-down tasks.
    int exitInstance();

    KxDocServices* getActiveDoc() override;
    KxMetaMgr* getActiveMetaMgr() override;
    // "Status Bar: " and the text on the console stream.
    void setStatusText(int pane, const char* text) override;
    const char* getFileHeader(int kind) override;

    // Fewer than ten open documents; else message 61628 and false.
    bool canOpenAnotherDocument();
    // File New and File Open; null when refused or failed (a document
    // whose open fails is closed again).
    KxDoc* newDocument();
    KxDoc* openDocumentFile(const std::string& path);
    void closeDocument(KxDoc* doc);
    const std::vector<std::unique_ptr<KxDoc>>& getDocuments() const { return documents; }
    void setActiveDocument(KxDoc* doc) { active = doc; }

    // The console is standard error, or the file TARNEL_CONSOLE_LOG names.
    FILE* getConsole() const { return console; }
    void openConsole();

    static void registerHeaders();

    // Told before a document goes (the shell drops its window), and given
    // the status text for the main frame's pane.
    std::function<void(KxDoc*)> documentClosing;
    // Told of a new document before it is filled or read (its window comes
    // first, so that the layout read from the project reaches it).
    std::function<void(KxDoc*)> documentCreated;
    std::function<void(int pane, const std::string& text)> statusPane;

private:
    std::vector<std::unique_ptr<KxDoc>> documents;
    KxDoc* active = nullptr;
    std::string headerBuffer;
    FILE* console = stderr;
    bool ownConsole = false;
};
