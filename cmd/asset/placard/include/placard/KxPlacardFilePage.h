#pragma once
// What the pages of the image placard and the background image share: the
// image's file name (typed or browsed to), whether the file is copied into
// the published site or linked, and a label with the image's pixel size,
// colour type, download estimate and how often the document uses the file.
// Each change becomes one undoable command of the document.

#include <basics/QbCmd.h>
#include <managers/KxCPropertyPage.h>

#include <string>

class KxCmd;
class KxPlacardAsset;

class KxPlacardFilePage : public KxCPropertyPage {
public:
    // The control ids of one page's file controls.
    struct FileControls {
        plat::ui::ControlId browse, name, size, copy;
    };

    // Fills the file controls from the placard's URL and file.
    void setAsset(KxAsset* asset) override;
    KxPlacardAsset* getPlacard() const { return placard; }

    const std::string& getImageName() const { return imageName; }
    const std::string& getSizeLabel() const { return sizeLabel; }

    // The folder the chooser remembers between imports.
    static constexpr const char* kImportFolderKey = "Import Image Directory";

protected:
    KxPlacardFilePage(const QbString& module, unsigned int templateId, FileControls ids);

    // Fills the file members from the placard, without showing them.
    void loadFileControls(KxAsset* asset);
    void exchange(plat::ui::Exchange& dx) override;
    bool onCommand(plat::ui::ControlId id, int code) override;
    // Runs a command through the document; the answer of the command manager.
    QbCmd::Result execute(KxCmd* cmd);

private:
    void OnBrowse();
    void OnChangeImageName();
    void OnCopyCheck();
    // The folder the chooser opens in.
    std::string importFolder() const;
    QbCmd::Result setImageUrl(const std::string& url);
    void setCopyLink(bool copy, bool chained);
    void describeFile();

    FileControls controls;
    std::string imageName;
    std::string sizeLabel;
    int copyCheck = 0;
    int copyEnabled = 0;
    KxPlacardAsset* placard = nullptr;
};
