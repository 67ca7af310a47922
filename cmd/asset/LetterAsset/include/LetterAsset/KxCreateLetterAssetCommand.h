#pragma once
// The library's start-up tasks (its resource module, the defaults of new
// text) and the command that makes a new, empty 3D text and puts it into
// editing: the text tool runs it where the user clicks outside any text.

#include <LetterAsset/KxLetterAsset.h>
#include <assetkit/KxAssetFrame.h>
#include <framework/KxTypingServices.h>

class KxCreateLetterAssetCommand
    : public KxAssetCreateCommand<KxCreateLetterAssetCommand, KxLetterAsset> {
public:
    KxCreateLetterAssetCommand(const QbString& name, KxMetaMgr* meta);
    KxCreateLetterAssetCommand(const KxCreateLetterAssetCommand& other) = default;
    static const QbString& doGetType();

protected:
    // Enters editing on the text and keeps its centre in the project file.
    void afterExecute(KxLetterAsset* text, bool firstRun) override;
};

// What the 3D view types through: keys go to the text being edited in place,
// else to the first selected text.
class KxLetterTyping : public KxTypingServices {
public:
    explicit KxLetterTyping(KxMetaMgr* meta);
    bool begin(int x, int y) override;
    bool type(unsigned codePoint) override;
    void end() override;

private:
    KxLetterAsset* findText() const;

    KxMetaMgr* meta;
    bool typing = false;
};

// "FuncRegisterKxLetterAssetDll" (priority 10): the resource module and the
// typing of the 3D view.
void FuncRegisterKxLetterAssetDll();
// "FuncSetKxLetterAssetDefaults" (priority 11): the factory defaults of new
// text, the application defaults whose keys begin with "Type".
void SetKxLetterAssetDefaults();
