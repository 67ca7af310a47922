#pragma once
// Sets the line speed of the document's download-time estimate. Transparent
// runs (while the user picks a speed) leave no undo step.

#include <managers/KxCmd.h>

#include <cstdint>

class KxSetDownloadSpeedCmd : public KxCmd {
public:
    KxSetDownloadSpeedCmd(const QbString& name, KxMetaMgr* meta);
    KxSetDownloadSpeedCmd(const KxSetDownloadSpeedCmd& other);
    ~KxSetDownloadSpeedCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setDownloadSpeed(uint32_t bitsPerSecond) { speed = bitsPerSecond; }
    void setTransparent(bool on) { transparent = on; }

private:
    bool transparent = false;
    uint32_t oldSpeed = 0;
    uint32_t speed = 0;
};
