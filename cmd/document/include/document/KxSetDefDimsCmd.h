#pragma once
// The undoable change of the application's default page size, the
// defaults "Document Width" and "Document Height" that new documents take.

#include <managers/KxCmd.h>

#include <cstdint>

class KxSetDefDimsCmd : public KxCmd {
public:
    KxSetDefDimsCmd(const QbString& name, KxMetaMgr* meta);
    KxSetDefDimsCmd(const KxSetDefDimsCmd& other);
    ~KxSetDefDimsCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setDefDims(uint32_t newWidth, uint32_t newHeight) {
        width = newWidth;
        height = newHeight;
    }

private:
    uint32_t height = 0;
    uint32_t width = 0;
    uint32_t oldHeight = 0;
    uint32_t oldWidth = 0;
};
