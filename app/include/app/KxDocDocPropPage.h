#pragma once
// The document page of the document property sheet: page size, default
// page size, compression, publish file and the line speed of the download
// estimate, which follows the page live while it is open.

#include <app/KxDocPropPage.h>
#include <uikit/QbMfcEdit.h>

#include <memory>
#include <string>
#include <unordered_map>

// Hashes a label of the speed table by its first (up to four) bytes.
struct KxHashOnCString {
    size_t operator()(const std::string& key) const;
};

class KxDocDocPropPage : public KxDocPropPage {
public:
    using SpeedTable = std::unordered_map<std::string, std::unique_ptr<unsigned>, KxHashOnCString>;

    KxDocDocPropPage();
    ~KxDocDocPropPage() override;

    bool isChanged() override;
    bool applyChanges() override;

    // The first label of the table whose speed is `speed`, else the custom label.
    std::string findSpeedLabel(unsigned speed) const;
    const SpeedTable& speedTable() const { return speeds; }
    const std::string& customLabel() const { return custom; }
    unsigned currentSpeed() const { return curSpeed; }
    // "%.1f" of the speed in kilobits per second.
    static std::string formatSpeed(unsigned bitsPerSecond);

protected:
    bool onInitDialog() override;
    void exchange(plat::ui::Exchange& dx) override;
    void onOk() override;
    void onCancel() override;
    bool onApply() override;
    bool onCommand(plat::ui::ControlId id, int code) override;

private:
    void onBanner(plat::ui::ControlId);
    void onDefaultSize(plat::ui::ControlId);
    void onSetDefault(plat::ui::ControlId);
    void onBrowse(plat::ui::ControlId);
    void onPreset(plat::ui::ControlId);
    void onSpeedTyped(plat::ui::ControlId);
    void onModified(plat::ui::ControlId);
    void setSize(int newWidth, int newHeight);
    void showSpeed();
    void selectSpeedLabel();
    void previewSpeed(unsigned speed);
    void restoreDownloadSpeed();
    unsigned meterSpeed() const;

    SpeedTable speeds;
    std::string custom;
    int compress = 0;
    std::string publishFile;
    QbMfcIntEdit height, width;
    unsigned curSpeed = 0, initialSpeed = 0;
    long defWidth = 200, defHeight = 150;
    bool suppress = false;
};
