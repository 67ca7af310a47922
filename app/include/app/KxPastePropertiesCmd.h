#pragma once
// Copies the settings of copied effects onto the selected effects: either
// every property or only the timing. The copied effects are read back from
// the copy file; their fields are matched with the target's by sub-effect
// type and index, by name, and for easing across the two ways effects
// express it. Each matching field is set through the undoable field-setting
// commands, chained, so the paste is one undo step.

#include <managers/KxCmd.h>

#include <string>
#include <vector>

class KxEffect;
class KxSubEffect;
class SoField;
class ZvCullingGroup;

class KxPastePropertiesCmd : public KxCmd {
public:
    KxPastePropertiesCmd(const QbString& name, KxMetaMgr* meta);
    // A copy starts empty: no path, no effects, all properties.
    KxPastePropertiesCmd(const KxPastePropertiesCmd& other);
    ~KxPastePropertiesCmd() override;

    static const QbString& doGetType();
    bool isOfType(const QbString& name) const override;
    QbCmd* clone() const override;
    QbString getLocalName() const override;
    QbString getToolTip() const override;

    void setPath(const QbString& file) { path = file; }
    const QbString& getPath() const { return path; }
    void setTimingOnly(bool on) { timingOnly = on; }
    bool isTimingOnly() const { return timingOnly; }
    // The project version the latest execution read the file as.
    long getFileVersion() const { return fileVersion; }
    const std::vector<KxEffect*>& getEffects() const { return effects; }

    // Puts the command behind the paste-properties slot of the clipboard,
    // and takes it away again.
    static void installSlot();
    static void removeSlot();

    // The newest project version this program reads.
    static constexpr long kNewestVersion = 25;

protected:
    // Failed when the file cannot be read, holds no element database or
    // comes from a newer program; otherwise Executed.
    Result doExecute() override;

private:
    void readEffects(const std::string& text, ZvCullingGroup* root, long version);
    void pasteAll(KxEffect* source, KxEffect* target);
    void pasteTiming(KxEffect* source, KxEffect* target);
    void copySameTypeFields(KxEffect* source, KxEffect* target, KxSubEffect* part);
    void mapEaseFields(KxEffect* source, KxEffect* target);
    void rewireIfChanged(KxEffect* target, int instant, bool indefinite, long stopTap);
    void pasteField(SoField* from, SoField* to, KxEffect* target, const char* fieldName);
    void setEaseFraction(KxEffect* target, bool on);
    void destroyEffects();

    QbString path;
    bool timingOnly = false;
    std::vector<KxEffect*> effects;  // owned
    long fileVersion = kNewestVersion;
};
