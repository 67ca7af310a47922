#pragma once
// Collects the numbered warnings of one import of a toolkit or VRML 1.0
// scene: each localized text is filled with the node's type and name, gets
// the node's read location and is reported at most once per node. The
// importer hands the lines to the file reader's error list.

#include <scenecore/SbString.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class SoNode;

class ZvImportReporter {
public:
    ZvImportReporter();
    ~ZvImportReporter();
    ZvImportReporter(const ZvImportReporter&) = delete;
    ZvImportReporter& operator=(const ZvImportReporter&) = delete;

    // Appends one "Warning: " line for the message number, unless it was
    // reported for this node (or, with no node, at all) or has no text.
    void report(int number, SoNode* node);
    // Appends the text unchanged (a read error of the toolkit reader).
    void addText(const char* text);

    int getNumMessages() const { return static_cast<int>(messages.size()); }
    const SbString& getMessage(int index) const { return messages[static_cast<size_t>(index)]; }
    void copyMessages(std::vector<SbString>& lines) const;

private:
    std::vector<SbString> messages;
    // Nodes already reported per message number; null stands for "no node".
    std::map<int, std::set<const SoNode*>> reported;
    std::string typeToken;
    std::string nameToken;
};
