#pragma once
// A picked face of a VRML97 face set together with what the pointer snapped
// to on it: a vertex (its point detail kept), an edge or an edge midpoint
// (both end points kept) or the face itself.

#include <scenecore/SoFaceDetail.h>
#include <scenecore/ZvSubDetail.h>

class ZvFaceDetail : public SoFaceDetail {
    ZV_DETAIL_HEADER(ZvFaceDetail, SoFaceDetail)

    enum SnapFeature : int { NONE = 0, VERTEX = 1, EDGE = 2, FACE = 3, EDGE_MIDPOINT = 4 };

    ZvFaceDetail() = default;
    // Copies the face and the point details it keeps.
    ZvFaceDetail(const ZvFaceDetail& other);
    ZvFaceDetail& operator=(const ZvFaceDetail&) = delete;
    ~ZvFaceDetail() override;

    // Keeps a copy of `first` for a vertex, copies of both for an edge.
    void setSnapFeature(int feature, const SoPointDetail* first = nullptr,
                        const SoPointDetail* second = nullptr);
    int getSnapFeature() const { return snapFeature; }
    // TRUE only for a vertex feature.
    int getSnappedPoint(SoPointDetail& point) const;
    // TRUE only for an edge or edge midpoint feature.
    int getSnappedEdge(SoPointDetail& start, SoPointDetail& end) const;

private:
    void clearKept();

    int snapFeature = NONE;
    SoPointDetail* snappedPoint = nullptr;
    SoPointDetail* edgeStart = nullptr;
    SoPointDetail* edgeEnd = nullptr;
};
