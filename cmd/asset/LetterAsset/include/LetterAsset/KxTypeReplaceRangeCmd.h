#pragma once
// Undoable edit of the characters of a 3D text: replaces one range by a
// text (typing, Delete and Backspace, typing over a selection). Keeps the
// removed characters so that undo brings the very same ones back.

#include <LetterAsset/KxLetterAsset.h>
#include <basics/QbString.h>
#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

class KxAppearance;
class KxAsset;

class KxTypeReplaceRangeCmd : public KxCmd {
public:
    KxTypeReplaceRangeCmd(const QbString& name, KxMetaMgr* meta);
    // Copies asset, range and text; the copy has not been executed.
    KxTypeReplaceRangeCmd(const KxTypeReplaceRangeCmd& other);
    ~KxTypeReplaceRangeCmd() override;
    KxTypeReplaceRangeCmd& operator=(const KxTypeReplaceRangeCmd&) = delete;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    virtual void setAsset(const KxAsset& asset);
    virtual void setReplacement(const KxTypeSelection& newRange, const QbString& text);

    const KxTypeSelection& getRange() const { return range; }
    const QbString& getReplacement() const { return replacement; }
    const KxElementId& getAssetId() const { return assetId; }

private:
    KxElementId assetId;
    QbString replacement;
    KxTypeSelection range;
    KxTypeMementoList* mementos = nullptr;
    KxAppearance* savedAppearance = nullptr;
    bool executedOnce = false;
};
