#pragma once
// The base of the document property sheet's pages: a page bound to one
// document that reports whether it holds changes and applies them as
// commands of the document, never writing a property itself.

#include <managers/KxCPropertyPage.h>

class KxCmd;
class KxDoc;
class KxMetaMgr;

class KxDocPropPage : public KxCPropertyPage {
public:
    KxDocPropPage();
    KxDocPropPage(unsigned int templateId, unsigned int captionId);
    KxDocPropPage(const char* templateName, unsigned int captionId);

    virtual void setDoc(KxDoc* doc);
    virtual bool isChanged() = 0;
    virtual bool applyChanges() = 0;

    KxDoc* getDoc() const { return boundDoc; }
    bool isInitialised() const { return initialised != 0; }

protected:
    bool onInitDialog() override;
    // The page's own OK and Apply: the page's changes as one undo step
    // headed by "SetDocumentProperties"; false keeps the sheet open.
    bool applyAsOneStep();
    // Runs `cmd` through the document's command manager; false when it
    // failed or was refused (the command is gone then).
    bool run(KxCmd* cmd);

    int initialised = 0;

private:
    KxDoc* boundDoc = nullptr;
};

// Begins a chain on the document's command manager and runs the head
// command of a document properties change.
bool kxBeginDocPropsChain(KxDoc* doc);
void kxEndDocPropsChain(KxDoc* doc);
