#pragma once
// A document's download meter: estimates how large the published page will
// be and how long it takes to download at the chosen line speed, and shows
// the estimate in the status pane while its document is the active one.

#include <basics/QbCallbackObj.h>
#include <framework/KxDownloadMeterServices.h>

#include <string>

class KxMetaMgr;

class KxDownloadMeter : public QbCallbackObj, public KxDownloadMeterServices {
public:
    // The status bar pane the estimate goes to.
    class Pane {
    public:
        virtual ~Pane() = default;
        virtual void setText(const std::string& text) = 0;
        virtual void setGreyed(bool greyed) = 0;
    };

    explicit KxDownloadMeter(KxMetaMgr* meta);
    ~KxDownloadMeter() override;
    KxDownloadMeter(const KxDownloadMeter&) = delete;
    KxDownloadMeter& operator=(const KxDownloadMeter&) = delete;

    void setPane(Pane* p) { pane = p; }
    void setActive(bool on);
    bool isActive() const { return active; }
    void setDirty(bool on);
    bool isDirty() const { return dirty; }
    // The file manager looks for the referenced files again; then recompute.
    void rediscoverFiles();

    // The document's saved keys ("\nKey: value" each).
    virtual bool writeProperties(std::string& text);
    virtual bool readProperty(const std::string& key, std::string& rest, int& handled);
    virtual int setDefaults();

    // A value that would make the rate zero or undefined is refused: the old
    // value stays and one error line says so.
    virtual void setEfficiency(float percent);
    virtual void setLatency(float seconds);
    virtual void setSpeedValue(unsigned bitsPerSecond);
    virtual void setScriptOptimization(float factor, bool recomputeNow);
    virtual void setGzipCompression(float factor, bool recomputeNow);
    void setUnpublishedSize(unsigned long bytes, bool recomputeNow) override;

    float getEfficiency() const { return efficiency; }
    float getLatency() const { return latency; }
    unsigned getSpeedValue() const { return speed; }
    float getScriptOptimization() const { return scriptFactor; }
    float getGzipCompression() const { return gzipFactor; }
    unsigned long getUnpublishedSize() const { return unpublishedSize; }

    unsigned long getTotalBytes() const { return totalBytes; }
    float getTotalSeconds() const { return totalSeconds; }
    unsigned long getWorldBytes() const { return worldBytes; }
    float getWorldSeconds() const { return worldSeconds; }

    std::string estimateFile(const std::string& path) override;
    void recompute() override;

    // The same calls under the names the managers and plug-ins use.
    void setOptimizationRatio(float ratio, bool recomputeNow) override {
        setScriptOptimization(ratio, recomputeNow);
    }
    void setCompressionRatio(float ratio, bool recomputeNow) override {
        setGzipCompression(ratio, recomputeNow);
    }
    bool saveDocProperties(std::string& text) override { return writeProperties(text); }
    bool loadDocProperty(const std::string& key, std::string& text, int& handled) override {
        return readProperty(key, text, handled);
    }
    bool resetDocProperties() override { return setDefaults() != 0; }
    unsigned getSpeed() const override { return getSpeedValue(); }
    void setSpeed(unsigned bitsPerSecond) override { setSpeedValue(bitsPerSecond); }

    // "%d" (or "%u", "%i") placeholders of a resource text take the numbers in
    // order and "%%" gives "%"; any other '%' stays as it is, so a text from
    // a file can never make this read arguments that are not there.
    static std::string formatTwo(const std::string& format, long first, long second);
    // Half up: 1.5 gives 2, 1.49 gives 1.
    static double roundHalfUp(double x);

private:
    void showEstimate();
    void updatePane();
    double rate() const;
    void onAssetAdded(QbCallbackObj* sender, void* clientData, void* callData);
    void onAssetDeleted(QbCallbackObj* sender, void* clientData, void* callData);
    void onEffectAdded(QbCallbackObj* sender, void* clientData, void* callData);
    void onEffectDeleted(QbCallbackObj* sender, void* clientData, void* callData);
    void onUrlChanged(QbCallbackObj* sender, void* clientData, void* callData);

    KxMetaMgr* meta;
    Pane* pane = nullptr;
    bool active = false;
    bool dirty = true;
    unsigned long totalBytes = 0;
    float totalSeconds = 0;
    unsigned long worldBytes = 0;
    float worldSeconds = 0;
    float efficiency = 100.0f;
    float latency = 0.0f;
    unsigned speed = 1;
    unsigned long unpublishedSize = 1;
    float scriptFactor = 1.0f;
    float gzipFactor = 1.0f;
};
