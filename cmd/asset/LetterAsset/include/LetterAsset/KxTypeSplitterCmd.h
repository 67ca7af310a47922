#pragma once
// Undoable split of one 3D text into a new group holding one text per
// line, word or letter, made of the very character assets of the source,
// which keeps only its blanks and line breaks. The group takes the source's
// transforms and place; each piece's first character stays where it stood.
// `splitSelection` splits the selected texts, and those inside selected
// groups, as one undo step: it also moves their effects to the new group,
// deletes the emptied texts and splits the pieces further where asked.

#include <LetterAsset/KxLetterAsset.h>
#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

#include <vector>

class KxAsset;
class KxBasicGroupAsset;
class KxGroupAsset;
class ZvTransform;

class KxTypeSplitterCmd : public KxCmd {
public:
    enum KxSplitType : int32_t { SplitLines = 0, SplitWords = 1, SplitLetters = 2 };

    explicit KxTypeSplitterCmd(const QbString& name);
    // Copies split type and asset; the copy has not been executed.
    KxTypeSplitterCmd(const KxTypeSplitterCmd& other);
    ~KxTypeSplitterCmd() override;
    KxTypeSplitterCmd& operator=(const KxTypeSplitterCmd&) = delete;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    // Nothing to do when the text has no line, word or letter to split off.
    Result doExecute() override;
    Result doUnexecute() override;

    virtual void setAsset(const KxAsset& asset);
    // The new group's id; meaningful once an execution has split the text.
    virtual const KxElementId* getGroupId() const;
    virtual void setSplitType(KxSplitType type);

    // Splits every selected text and every text inside a selected group.
    static void splitSelection(KxMetaMgr* meta, KxSplitType type);

private:
    static int32_t splitGroup(KxMetaMgr* meta, KxSplitType type, KxBasicGroupAsset* group);
    static int32_t splitType(KxMetaMgr* meta, KxSplitType type, KxLetterAsset* text);
    void computeRanges(KxLetterAsset& text);

    KxSplitType splitKind = SplitLines;
    KxElementId assetId;
    ZvTransform* savedTransform;
    ZvTransform* savedScaleTransform;
    KxTypeSelection savedSelection;
    KxGroupAsset* group = nullptr;
    KxElementId groupId;
    bool undone = false;
    std::vector<KxLetterAsset*> pieces;
    std::vector<KxTypeSelection> pieceRanges;
};
