#pragma once
// The clear-colour page of the document property sheet: the colour the page
// is cleared to, shown as a swatch in its colour button and picked with the
// colour inspector the button opens.

#include <app/KxDocPropPage.h>
#include <scenecore/SbColor.h>

#include <functional>

class KxDocClearToPropPage : public KxDocPropPage {
public:
    // Opens the colour inspector on the colour; it calls `changed` with each
    // colour the user picks.
    using Inspector = std::function<void(plat::ui::Window& anchor, const SbColor& colour,
                                         std::function<void(const SbColor&)> changed)>;

    KxDocClearToPropPage();
    ~KxDocClearToPropPage() override;

    // The inspector every clear-colour page opens (the program sets it).
    static void setInspector(Inspector inspector);

    // Sets the current colour only; the reference follows the document.
    void setClearColor(float r, float g, float b);
    bool isChanged() override;
    bool applyChanges() override;
    void onColorChanged(const SbColor& colour);

    const SbColor& currentColor() const { return current; }
    const SbColor& referenceColor() const { return reference; }

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onApply() override;
    void onCancel() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    void onColorButton(plat::ui::ControlId);
    void showSwatch();

    SbColor current{0.75f, 0.75f, 0.75f};
    SbColor reference{0.75f, 0.75f, 0.75f};
};
