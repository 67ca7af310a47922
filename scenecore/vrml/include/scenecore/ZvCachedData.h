#pragma once
// Fetched data that only keeps its request (and so the local file) alive for
// its whole life; the movie texture holds a fetched movie with it.

#include <scenecore/ZvFetchedData.h>

class ZvCachedData : public ZvFetchedData {
public:
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    static void* createInstance();

    ZvCachedData();
    // References the request until destroyed.
    explicit ZvCachedData(webfetch::Request* request);

    int readData(const SbString&, SoInput*) override { return 0; }

protected:
    ~ZvCachedData() override;

private:
    static inline SoType classTypeId = SoType::badType();
    webfetch::Request* cachedRequest = nullptr;
};
