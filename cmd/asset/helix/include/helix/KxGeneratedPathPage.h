#pragma once
// The property page of a generated path: its parameters in radio groups,
// number edits and an optional switch, and the path's facet count. Each
// changed parameter becomes one undoable update command; a radio or switch
// left at the asset's value, or a facet count equal to the current one,
// makes none.

#include <managers/KxCPropertyPage.h>
#include <uikit/QbMfcEdit.h>

#include <new>
#include <vector>

class KxGeneratedPathAsset;
class KxElementId;
class QbCmd;

class KxGeneratedPathPage : public KxCPropertyPage {
public:
    struct Radio {
        plat::ui::ControlId first;
        plat::ui::ControlId second;
        int parameter;
    };
    struct Layout {
        unsigned int templateId;
        plat::ui::ControlId appearance, slider, facetsEdit, turnsEdit, amountEdit;
        int turnsParameter, amountParameter;
        std::vector<Radio> radios;
        // The switch and the controls it enables; none when `check` is 0.
        plat::ui::ControlId check = 0;
        int checkParameter = -1;
        std::vector<plat::ui::ControlId> enabledByCheck;
    };
    static constexpr int kMinFacets = 1, kMaxFacets = 20;

    KxGeneratedPathPage(QbString module, Layout layout);

    void setAsset(KxAsset* asset) override;
    KxGeneratedPathAsset* getGeneratedPath() const { return asset; }
    // Loads the controls from the asset (not while a command runs).
    void updateAttributes();

protected:
    // An update command of the asset's kind with one parameter set.
    virtual QbCmd* makeUpdateCmd(const KxElementId* id, int parameter, float value) const = 0;
    template <class Cmd>
    static QbCmd* newUpdateCmd(const KxElementId* id, int parameter, float value) {
        auto* cmd = new (std::nothrow) Cmd(QbString(""), nullptr);
        if (cmd == nullptr) return nullptr;
        cmd->setAssetId(id);
        cmd->setParameter(parameter, value);
        return cmd;
    }

    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    void onScroll(plat::ui::Orientation o, plat::ui::Scroll how, int pos,
                  plat::ui::Window* bar) override;

private:
    void loadValues();
    void update(int parameter, float value);
    void changeFacets(int count);
    void execute(QbCmd* cmd);

    Layout layout;
    QbMfcIntEdit facetsEdit;
    QbMfcFloatEdit turnsEdit;
    QbMfcFloatEdit amountEdit;
    std::vector<int> radioIndex;
    int checkState = 0;
    KxGeneratedPathAsset* asset = nullptr;
    bool busy = false;
};
