#pragma once
// The 3D text asset: a group of character assets, one per character of the
// text (carriage returns included), in text order. The text asset owns the
// order of its characters, splits them into lines, places every character
// (the layout), keeps the boxes of characters, lines and the whole text, the
// caret or selection it is edited with, and the format and appearance new
// characters receive; it writes and reads itself as one element record.
// Every change of its characters, formats or alignment happens between
// beginUpdate and endUpdate: layout and one scene notification follow when
// the outermost bracket closes.

#include <LetterAsset/KxTypeFormat.h>
#include <LetterAsset/KxTypeSelection.h>
#include <assetkit/KxAppearance.h>
#include <basics/QbString.h>
#include <framework/KxLetterAssetServices.h>
#include <group/KxGroupAsset.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SbMatrix.h>
#include <scenecore/SbVec3f.h>

#include <array>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxLetterPropPage;
class KxTypeCharAsset;
class KxTypeExtrusionPropPage;
class KxTypeGeneralPropPage;
class KxTypeSpacingPropPage;
class KxTypographyPropPage;
namespace plat::ui {
struct KeyEvent;
}

class KxLetterAsset : public KxGroupAsset, public KxLetterAssetServices {
    KX_ELEMENT_HEADER()

public:
    enum KxTypeAlignment : int32_t { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };
    static constexpr unsigned long kCarriageReturn = 13;

    explicit KxLetterAsset(KxMetaMgr* meta);
    ~KxLetterAsset() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    // ---- element and asset --------------------------------------------
    void destroyMe() override;
    QbString getDefaultName() const override;
    QbString getDllName() const override { return QbString("LetterAsset"); }
    unsigned int getTitleId() const override { return 18; }
    // Takes the format of new text from the application defaults.
    void genVrml() override;
    void write(QbString& out) override;
    int readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                     ZvCullingGroup* cullingGroup, int fileVersion) override;
    // The asset's own four pages, made on first use and owned by it.
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    // Four pages shared by every text, made on first use, aimed at this one.
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    using KxAsset::updateProperties;
    // Makes the selection valid, then refreshes the asset's pages and the
    // sheet's active page when it is a text page.
    virtual void updateProperties(KxCPropertySheet* sheet);

    void showPartsFeedback(bool show) override;
    // Selects the whole text.
    void deselectAllParts() override;
    int okToSet(Attributes attribute) const override;
    int hasTexture() const override;
    // The point of the text's front plane at that fraction of its box.
    bool getCoordFromTexCoord(const SbVec2f& texCoord, SbVec3f& out) override;
    void addCallbacks() override;
    void removeCallbacks() override;
    // The text keeps a pushed scale itself: its layout stays as it is.
    void pushScaleToLeaves(const SbVec3f& scale) override;

    // ---- characters and lines -----------------------------------------
    long getNumChars() const { return getSize(); }
    // Null for an index outside the text.
    KxTypeCharAsset* getChar(long index) const;
    // The character codes, one per character.
    QbString getString();
    unsigned long getNumLines();
    // [start, end) of the line, end after its carriage return; an empty
    // range for a line that does not exist.
    KxTypeSelection getLineSelection(long line);
    float getLineWidth(long line);
    // The line holding the character (the number of characters counts as
    // the last one); the number of lines when none does.
    unsigned long getLineFromChar(long index);

    // ---- boxes (text space, below the asset's scale transform) --------
    // The box of one character, or of the whole text for -1; an empty box
    // for an index outside the text.
    // (Hides the asset's document-space box of the same name on purpose.)
    const SbBox3f& getBoundingBox(long index);
    const SbBox3f& getLineBoundingBox(long line);

    // ---- layout --------------------------------------------------------
    void beginUpdate();
    void endUpdate();
    int getUpdateCount() const { return updateCount; }
    // Shows when the next outermost bracket closes; a value other than 0, 1
    // or 2 is ignored.
    void setAlignment(KxTypeAlignment alignment);
    KxTypeAlignment getAlignment() const { return alignment; }
    const SbVec3f& getTexCenterCoord() const { return texCenterCoord; }

    // ---- editing -------------------------------------------------------
    void setSelection(const KxTypeSelection& range);
    const KxTypeSelection& getSelection() const { return selection; }
    void getSelectedRange(long& start, long& end) const override {
        start = selection.getStart();
        end = selection.getEnd();
    }
    // Caret and deletion keys and typed characters; false for any other.
    bool handleKeyEvent(const plat::ui::KeyEvent& event);
    long getCharFromPoint(const SbVec3f& point);
    KxTypeSelection getSelectionFromPoint(const SbVec3f& from, const SbVec3f& to);
    unsigned long getNumWords();
    KxTypeSelection getWordSelection(long n);
    // Replaces [start, end) (end -1: to the end) by `text`; the removed
    // characters go into the list the caller owns and keeps for undo. Null
    // when nothing changes. Callers bracket the call and set the caret.
    KxTypeMementoList* replaceRange(long start, long end, const QbString& text);
    KxTypeMementoList* replaceRange(const KxTypeSelection& range, const QbString& text);
    // Undoes a replacement (newStart -1) or puts the removed characters back
    // as a block at newStart; the list is emptied, not deleted.
    void restoreMementos(KxTypeMementoList* list, long newStart);

    // ---- formats (the formatting source) --------------------------------
    // Merges the valid attributes into the insertion format and applies them.
    void setFormat(const KxTypeFormat& format);
    // A character's format (clamped), -1 the insertion format, -2 the one to
    // show for the selection.
    const KxTypeFormat& getFormat(long index);
    KxTypeFormat getCommonFormat(const KxTypeSelection& range);
    bool prototypeIsApplied() const { return prototypeApplied; }
    const KxTypeFormat& getInsertionFormat() const { return insertionFormat; }
    const KxAppearance* getInsertionAppearance() const override { return insertionAppearance; }
    // Holds a copy, or nothing for null.
    void setInsertionAppearance(const KxAppearance* appearance) override;

    // ---- questions about the characters ---------------------------------
    long getApproxPolygons() const;
    bool hasClientSideFonts() const override;
    bool hasThickCharacters() const;
    bool hasGradientColors() const;
    bool hasNonVrmlCharacters() const;
    KxFeedback* getFeedback() const { return feedback; }

    // An empty text that loses the selection removes itself while this is set.
    static void setSuicideFlag(bool on) { mygBulletsInGunFlag = on; }
    static bool getSuicideFlag() { return mygBulletsInGunFlag; }
    static void selectionChangedCB(QbCallbackObj* object, void* userData, void* callData);
    static void cmdCleanupCB(QbCallbackObj* object, void* userData, void* callData);
    bool isRemovalPending() const { return removalPending; }

protected:
    // The characters' local-to-text matrix: scale transform, then transform.
    static SbMatrix charMatrix(const KxTypeCharAsset* glyph);
    // Marks the text, lines, layout and boxes stale.
    void markCharactersChanged();
    // Runs a replacement the way the keys and typing do.
    void issueReplacement(const KxTypeSelection& range, const QbString& text);
    void updateGradientPositions();
    // What new characters at the caret look like: the insertion appearance,
    // else the character before the caret (the first at 0), else the default.
    KxAppearance appearanceAt(long caret) const;
    // One character as text (a surrogate pair above the basic plane).
    static QbString letterText(uint32_t codePoint);

    KxTypeSelection selection;
    KxTypeSelection savedSelection;
    KxTypeFormat insertionFormat{KxTypeFormat::AllValid};
    KxFeedback* feedback = nullptr;
    bool feedbackShown = false;
    bool stringDirty = true;
    bool linesDirty = true;
    bool boxesDirty = true;
    bool translationsDirty = true;
    bool prototypeApplied = false;
    bool removalPending = false;
    KxTypographyPropPage* typographyPage = nullptr;
    KxTypeSpacingPropPage* spacingPage = nullptr;
    KxTypeExtrusionPropPage* extrusionPage = nullptr;
    KxTypeGeneralPropPage* generalPage = nullptr;

    static KxTypographyPropPage* mygInspTypographyProp;
    static KxTypeSpacingPropPage* mygInspSpacingProp;
    static KxTypeExtrusionPropPage* mygInspExtrusionProp;
    static KxTypeGeneralPropPage* mygInspGeneralProp;

private:
    // The text pages that exist (own and shared, each own page first) follow
    // the asset's update brackets.
    std::array<KxLetterPropPage*, 8> textPages() const;
    void closeOutermostUpdate();
    void pagesBeginUpdate();
    void pagesEndUpdate();
    void refreshGeneralPages();
    // Deletes the own pages; shared pages aimed at this asset let it go.
    void releasePages();
    void updateLines();
    void updateTranslations();
    void updateBBoxes();
    void updateTexCenterCoord();
    void updateDragger();
    void updateFeedback();
    unsigned long codeAt(long index) const;

    bool savedNotify = true;
    int32_t updateCount = 0;
    QbString cachedString;
    std::vector<KxTypeSelection> lines;
    std::vector<SbBox3f> charBoxes;
    std::vector<SbBox3f> lineBoxes;
    SbBox3f wholeBox;
    SbBox3f emptyBox;
    KxTypeAlignment alignment = AlignCenter;
    KxAppearance* insertionAppearance = nullptr;
    SbVec3f texCenterCoord{0, 0, 0};

    static bool mygBulletsInGunFlag;
};
