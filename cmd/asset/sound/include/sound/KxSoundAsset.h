#pragma once
// A sound file placed on the page. Setting its file checks that it exists,
// measures how long it plays through the document's duration finder and
// notes whether it is a MIDI file. A sound is not touched by the pointer.
// The measured length is kept with the asset's record, so reading a
// document does not measure again.

#include <assetkit/KxAssetFrame.h>
#include <framework/KxURLAsset.h>

class KxDurationFinder;
class KxSoundPropPage;

class KxSoundAsset : public KxURLAsset {
    KX_ELEMENT_HEADER()

public:
    static const QbString mygImplFile;
    static const QbString mygProtoName;
    static ZvProtoDef* mygProtoDef;
    static KxSoundPropPage* mygInspProp;

    explicit KxSoundAsset(KxMetaMgr* meta);
    ~KxSoundAsset() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    static void loadProtoDef();
    ZvProtoDef* getProtoDef() const override { return mygProtoDef; }

    QbString getDefaultName() const override;
    QbString getDllName() const override { return QbString("sound"); }
    unsigned int getTitleId() const override { return 1; }
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;

    // Seconds measured by the last setUrl that measured; -1 after a failed
    // measurement.
    float getDuration() const { return duration; }
    int isMidi() const { return midi; }
    UrlType getUrlType() override { return URL_SOUND; }

    // A sound has no size to change.
    int okToChange(Attributes attribute) const override;
    void updateCapabilities() override;
    // A local file path; empty clears the file without any check. 0 when
    // the file is missing or cannot be measured (the user is told why).
    int setUrl(QbString url, KxMetaMgr* meta) override;
    // setUrl's checks without storing the URL: the file exists and is
    // measured, and the MIDI flag follows its name. 1 when it may be set.
    int prepareUrl(const QbString& url);

    using KxAsset::reconnect;
    int reconnect(ZvCullingGroup* root, long fileVersion) override;
    // The record carries the measured length and the MIDI flag.
    void write(QbString& text) override;
    int readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                     ZvCullingGroup* cullingGroup, int fileVersion) override;

    // Whether the file name's last extension is "mid" or "midi" (any case);
    // 1 or 0, or -1 when the file name has no extension.
    static int midiExtension(const QbString& path);
    // Lets a new run give the MIDI warning again (tests).
    static void resetMidiWarning();

private:
    KxDurationFinder* durationFinder();
    double computeDuration(const QbString& path);

    KxSoundPropPage* page = nullptr;
    float duration = 0;
    int midi = 0;
};

class KxCreateSoundAssetCommand
    : public KxAssetCreateCommand<KxCreateSoundAssetCommand, KxSoundAsset> {
public:
    KxCreateSoundAssetCommand(const QbString& name, KxMetaMgr* meta);
    // A copy starts without a file (commands are not assigned).
    KxCreateSoundAssetCommand(const KxCreateSoundAssetCommand& other);
    static const QbString& doGetType();

    // The sound file's path, given between construction and execution.
    void setSoundUrl(const QbString& url) { soundUrl = url; }
    const QbString& getSoundUrl() const { return soundUrl; }

    Result doExecute() override;
    Result doUnexecute() override;

private:
    QbString soundUrl;
};
