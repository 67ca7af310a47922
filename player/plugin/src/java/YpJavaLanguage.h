#pragma once
// What the Java Script languages share: the class is the code, so the
// Script's text and its added fields and eventOuts mean nothing to them.

#include <playercore/YpScriptLanguage.h>

class YpJavaLanguage : public YpScriptLanguage {
public:
    using YpScriptLanguage::YpScriptLanguage;
    void addField(YpNodeFields*, int) override {}
    void addEventOut(YpNodeFields*, int) override {}
    int setScript(const char*, int) override { return 1; }
};
