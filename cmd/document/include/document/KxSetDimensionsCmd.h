#pragma once
// The undoable change of the document's page size, kept by the document
// properties manager, which rebuilds the page from it.

#include <managers/KxCmd.h>

#include <cstdint>

class KxSetDimensionsCmd : public KxCmd {
public:
    KxSetDimensionsCmd(const QbString& name, KxMetaMgr* meta);
    KxSetDimensionsCmd(const KxSetDimensionsCmd& other);
    ~KxSetDimensionsCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setDimensions(uint32_t newWidth, uint32_t newHeight) {
        width = newWidth;
        height = newHeight;
    }

private:
    uint32_t height = 0;
    uint32_t width = 0;
    uint32_t oldHeight = 0;
    uint32_t oldWidth = 0;
};
