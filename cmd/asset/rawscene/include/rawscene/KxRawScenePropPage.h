#pragma once
// The page of an imported scene: its file (typed, or chosen with the import
// dialog together with copying or linking it), whether the file is copied
// into the published site, what the file costs to download and how often
// the document uses it, and a button that gives the scene back its own
// size. Every change is one undoable command.

#include <managers/KxCPropertyPage.h>
#include <uikit/QbMfcEdit.h>

#include <string>

class KxRawSceneAsset;
class QbCmd;

class KxRawScenePropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 180;
    static constexpr plat::ui::ControlId kBrowseButton = 282;
    static constexpr plat::ui::ControlId kResetSizeButton = 501;
    static constexpr plat::ui::ControlId kFileEdit = 502;
    static constexpr plat::ui::ControlId kCopyCheck = 263;
    static constexpr plat::ui::ControlId kStatusText = 500;

    explicit KxRawScenePropPage(QbString module);

    // Shows the asset's file and its status; null shows nothing.
    void setAsset(KxAsset* asset) override;
    KxRawSceneAsset* getAsset() const { return scene; }
    const std::string& getStatus() const { return statusText; }
    bool isCopyEnabled() const { return copyEnabled; }

    void OnBrowse();
    void OnChangeRawSceneFile();
    void OnCopyCheck();
    void OnResetToOriginalSize();

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    // Runs the command through the document's command manager: its answer,
    // Failed when there is none.
    int execute(QbCmd* cmd);
    int setUrl(const std::string& path);
    void setCopyLink(const std::string& path, bool copy, bool chained);

    QbMfcStringEdit fileEdit;
    int copyFlag = 0;
    std::string statusText;
    bool copyEnabled = false;
    KxRawSceneAsset* scene = nullptr;
};
