#pragma once
// Undoable changes of how a 3D text looks without changing its characters:
// the alignment of its lines, and a format (usually one attribute) applied
// to the selected characters, every character's old format kept for undo.
// The text's property pages create them.

#include <LetterAsset/KxLetterAsset.h>
#include <LetterAsset/KxTypeFormat.h>
#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

#include <memory>
#include <vector>

class KxAsset;

class KxTypeChangeAlignmentCmd : public KxCmd {
public:
    KxTypeChangeAlignmentCmd(const QbString& name, KxMetaMgr* meta);
    // Copies asset and new alignment.
    KxTypeChangeAlignmentCmd(const KxTypeChangeAlignmentCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // Nothing to do when the text already has the alignment.
    Result doExecute() override;
    Result doUnexecute() override;

    virtual void setAsset(const KxAsset& asset);
    virtual void setAlignment(KxLetterAsset::KxTypeAlignment alignment);

private:
    KxElementId assetId;
    KxLetterAsset::KxTypeAlignment newAlignment = KxLetterAsset::KxTypeAlignment(0);
    KxLetterAsset::KxTypeAlignment oldAlignment = KxLetterAsset::KxTypeAlignment(0);
};

class KxTypeChangeFormatCmd : public KxCmd {
public:
    KxTypeChangeFormatCmd(const QbString& name, KxMetaMgr* meta);
    // Copies asset and new format; the copy has not been executed.
    KxTypeChangeFormatCmd(const KxTypeChangeFormatCmd& other);

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    virtual void setAsset(const KxAsset& asset);
    // Only the attributes valid in `format` change.
    virtual void setFormat(const KxTypeFormat& format);

    // The names of a change of exactly these attributes.
    static unsigned int localNameIdFor(unsigned long validMask);
    static unsigned int toolTipIdFor(unsigned long validMask);

private:
    KxElementId assetId;
    KxTypeFormat newFormat{KxTypeFormat::AllValid};
    KxTypeFormat savedInsertionFormat{KxTypeFormat::AllValid};
    KxTypeSelection savedSelection;
    bool executedOnce = false;
    std::vector<std::unique_ptr<KxTypeFormat>> savedFormats;
};
