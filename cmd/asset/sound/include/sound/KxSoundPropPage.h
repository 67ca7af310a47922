#pragma once
// The property page of a sound asset: the file's name with a browse button,
// whether the file is copied into the published site or linked, and a few
// lines on the file (its length, its download time and how often the
// document uses it). Each change becomes one undoable command.

#include <basics/QbCmd.h>
#include <managers/KxCPropertyPage.h>
#include <uikit/QbMfcEdit.h>

#include <string>

class KxSoundAsset;
class QbCmd;

class KxSoundPropPage : public KxCPropertyPage {
public:
    static constexpr unsigned int templateId = 320;
    static constexpr plat::ui::ControlId kBrowseButton = 282;
    static constexpr plat::ui::ControlId kFileEdit = 660;
    static constexpr plat::ui::ControlId kCopyCheck = 263;
    static constexpr plat::ui::ControlId kInfoText = 661;

    explicit KxSoundPropPage(QbString module);

    void setAsset(KxAsset* asset) override;
    KxSoundAsset* getSound() const { return sound; }
    const std::string& getInformation() const { return information; }
    int getCopyFlag() const { return copyFlag; }
    bool isCopyEnabled() const { return copyEnabled; }

    // What the browse dialog answered: a file and the copy choice. Nothing
    // changes for the file shown with the copy choice it has; otherwise the
    // file and then the copy choice are set as one undo step.
    void applyBrowsed(const std::string& path, bool copy);

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    void OnBrowse();
    void OnChangeSoundFile();
    void OnCopyCheck();
    QbCmd::Result execute(QbCmd* cmd);
    QbCmd* makeSetUrl(const std::string& path);
    QbCmd* makeCopyLink(const std::string& path, bool copy, bool chained);

    QbMfcStringEdit fileEdit;
    int copyFlag = 0;
    std::string information;
    bool copyEnabled = false;
    KxSoundAsset* sound = nullptr;
};
