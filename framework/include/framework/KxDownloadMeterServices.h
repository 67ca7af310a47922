#pragma once
// What the managers call on a document's download meter: the sizes a
// publishing run measured, and the meter's own keys of the document
// properties block. The authoring views' download meter implements this.

#include <string>

class KxDownloadMeterServices {
public:
    virtual ~KxDownloadMeterServices() = default;
    virtual void setUnpublishedSize(unsigned long size, bool recomputeNow) = 0;
    virtual void setOptimizationRatio(float ratio, bool recomputeNow) = 0;
    virtual void setCompressionRatio(float ratio, bool recomputeNow) = 0;
    // Works the estimate out again from what it was told.
    virtual void recompute() = 0;
    // Appends the meter's keys ("\nKey: value" each); false on failure.
    virtual bool saveDocProperties(std::string& text) = 0;
    // Reads the value of `key` from the front of `text` when the key is the
    // meter's (`handled` then 1, else 0); false on a value it cannot read.
    virtual bool loadDocProperty(const std::string& key, std::string& text, int& handled) = 0;
    // Back to the settings of a new document.
    virtual bool resetDocProperties() = 0;

    // What plug-ins and commands use: the line speed in bit/s, and the text
    // giving one file's size and download time.
    virtual unsigned getSpeed() const = 0;
    virtual void setSpeed(unsigned bitsPerSecond) = 0;
    virtual std::string estimateFile(const std::string& path) = 0;
    void setWorldSize(unsigned long size, bool recomputeNow) {
        setUnpublishedSize(size, recomputeNow);
    }
    std::string describeFile(const std::string& path) { return estimateFile(path); }
};
