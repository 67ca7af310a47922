#pragma once
// A selectable element with a property table. While the document is saved
// to its own file, the URLs of its "url" property are written relative to
// the project file; in memory they are absolute.

#include <framework/KxPropertyTable.h>
#include <framework/KxSelectableElement.h>

#include <memory>

class SoMFString;

class KxFieldSheetElement : public KxSelectableElement {
    KX_ELEMENT_HEADER()

public:
    KxFieldSheetElement(KxMetaMgr* metaMgr, KxElementType type);
    ~KxFieldSheetElement() override;

    KxPropertyTable& getPropertyTable() { return propertyTable; }
    const KxPropertyTable& getPropertyTable() const { return propertyTable; }
    virtual void setUpPropertyTable() = 0;

    void preWrite(KxWriteKind kind) override;
    void postWrite(KxWriteKind kind) override;
    // After reading: the URLs become absolute again.
    virtual void reconnect(KxWriteKind kind);

private:
    SoMFString* urlField() const;

    KxPropertyTable propertyTable;
    std::unique_ptr<SoMFString> savedUrls;
};
