#pragma once
// The modal sheet of a document's properties: the document, fallback and
// clear-colour pages in that order. The document keeps one sheet, binds it
// before each showing and applies what the pages did not apply themselves.

#include <managers/KxCPropertyPage.h>
#include <managers/KxCPropertySheet.h>

#include <memory>
#include <string>

class KxDoc;
class KxDocDocPropPage;
class KxDocFallbackPropPage;
class KxDocClearToPropPage;
class KxMetaMgr;

class KxDocPropSheet : public KxCPropertySheet {
public:
    // The caption is string `captionId` of the main program's texts.
    KxDocPropSheet(unsigned int captionId, plat::ui::Window* parent, int firstPage);
    KxDocPropSheet(const std::string& caption, plat::ui::Window* parent, int firstPage);
    ~KxDocPropSheet() override;

    void setDoc(KxDoc* doc);
    void setClearColor(float r, float g, float b);
    bool applyChanges();

    KxDocDocPropPage& documentPage() const { return *docPage; }
    KxDocFallbackPropPage& fallbackPage() const { return *fallbackPage_; }
    KxDocClearToPropPage& clearToPage() const { return *clearToPage_; }

private:
    void addPages();

    std::unique_ptr<KxDocDocPropPage> docPage;
    std::unique_ptr<KxDocFallbackPropPage> fallbackPage_;
    std::unique_ptr<KxDocClearToPropPage> clearToPage_;
    KxDoc* doc = nullptr;
    KxMetaMgr* metaMgr = nullptr;
    int firstPage = 0;
};

// What the document's properties command does: makes the document's sheet
// on first use, binds it, runs it and applies it on OK. The answer is the
// sheet's result.
int kxRunDocPropSheet(KxDoc& doc);
// The document's sheet, null before its first use.
KxDocPropSheet* kxDocPropSheetOf(KxDoc& doc);
