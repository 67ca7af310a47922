#pragma once
// The property pages of four logic elements: the count edit of each (number
// of inputs, count, number of outputs) and, on the selector and the
// splitter, the auto-advance switch with the three advance modes. Every
// change is an undoable command; changing the number of inputs or outputs
// is one command chain that also keeps the wired-count list and deletes
// the wires of removed inputs or outputs, so that it is one undo step.

#include <managers/KxCPropertyPage.h>
#include <uikit/QbMfcEdit.h>

class KxLogicEffect;
class QbCmd;

class KxLogicPropPage : public KxCPropertyPage {
public:
    struct Layout {
        unsigned int dialogId;
        plat::ui::ControlId valueEdit;
        const char* countField;
        int minimum, maximum;
        unsigned int countNameId, countTipId;
        // Inputs or outputs: the wired-count field; null for the counter.
        const char* wiredField;
        bool countsOutputs;
        // Selector and splitter; 0 on the others.
        plat::ui::ControlId autoAdvanceCheck;
        plat::ui::ControlId advanceButtons[3];
        // The selector cuts the wired-count list to the new count.
        bool cutsWiredList;
    };

    KxLogicPropPage(const QbString& module, const Layout& layout);

    void setEffect(KxEffect* effect) override;
    KxLogicEffect* getEffect() const { return myEffect; }
    const Layout& getLayout() const { return layout; }

    // The handlers of the page's controls.
    void OnChangeCount();
    void OnAdvanceType();
    void OnAutoAdvance();

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    bool hasAdvance() const { return layout.autoAdvanceCheck != 0; }
    void changeInputCount(int oldCount, int newCount);
    // Hands the command to the document's command manager; the first of a
    // chain goes unchained, the rest chained.
    void run(QbCmd* cmd, bool chained);
    QbCmd* setInt(const char* field, int value, const char* name, unsigned int nameId,
                  unsigned int tipId);

    Layout layout;
    QbMfcIntEdit myValueEdit;
    int myAutoAdvance = 0;
    int myAdvance = -1;
    KxLogicEffect* myEffect = nullptr;
};

class KxLogicAndPropPage : public KxLogicPropPage {
public:
    static constexpr unsigned int templateId = 721;
    explicit KxLogicAndPropPage(const QbString& module);
};

class KxLogicCounterPropPage : public KxLogicPropPage {
public:
    static constexpr unsigned int templateId = 720;
    explicit KxLogicCounterPropPage(const QbString& module);
};

class KxLogicSelectorPropPage : public KxLogicPropPage {
public:
    static constexpr unsigned int templateId = 723;
    explicit KxLogicSelectorPropPage(const QbString& module);
};

class KxLogicSplitterPropPage : public KxLogicPropPage {
public:
    static constexpr unsigned int templateId = 722;
    explicit KxLogicSplitterPropPage(const QbString& module);
};
