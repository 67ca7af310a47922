#pragma once
// The undoable change of what the published page offers a browser without
// the player: option, image file, HTML text and colour (the colour is also
// the document's background colour).

#include <managers/KxCmd.h>
#include <managers/KxDocPropertiesMgr.h>
#include <scenecore/SbColor.h>

class KxSetFallbackCmd : public KxCmd {
public:
    KxSetFallbackCmd(const QbString& name, KxMetaMgr* meta);
    KxSetFallbackCmd(const KxSetFallbackCmd& other);
    ~KxSetFallbackCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    Result doExecute() override;
    Result doUnexecute() override;

    void setFallback(KxDocPropertiesMgr::KxFallbackOption newOption, QbString newFile,
                     QbString newHtml, SbColor newColour);

private:
    KxDocPropertiesMgr::KxFallbackOption option = KxDocPropertiesMgr::FALLBACK_COLOR;
    QbString file;
    QbString html;
    SbColor colour{0, 0, 0};
    int oldOption = 0;
    QbString oldFile;
    QbString oldHtml;
    SbColor oldColour{0, 0, 0};
};
