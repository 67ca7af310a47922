#pragma once
// The mouse initiator's page: a list of the assets the initiator may move
// to (those without a mouse initiator, inside groups before the group, never
// inside 3D text) after its own asset; choosing one runs one undoable
// set-asset command.

#include <managers/KxCPropertyPage.h>

class KxAsset;
class KxBasicGroupAsset;
class KxEffect;

class KxMousePropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 1160;
    static constexpr plat::ui::ControlId kAssetCombo = 1580;

    explicit KxMousePropPage(QbString module);

    void setEffect(KxEffect* edited);
    KxEffect* getEffect() const { return effect; }

    // Depth first in child order, inside a group before the group itself;
    // the first match, or null.
    static KxAsset* findAssetByName(const QbString& name, const KxBasicGroupAsset* group);
    void OnSelchangeAssetCombo();

protected:
    bool onInitDialog() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    void buildAssetList(const KxBasicGroupAsset* group);
    const KxBasicGroupAsset* topGroup() const;

    KxEffect* effect = nullptr;
};
