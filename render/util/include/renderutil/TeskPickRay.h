#pragma once
// Ray pick query shared by the back-ends: the player casts a ray at a render
// object (a face set), which tests its triangles through intersectTriangle;
// the nearest hit is kept as a hit record with barycentric weights, from
// which the hit's texture coordinate and normal can be read back.

#include <renderutil/TeskObject.h>

class TeskPickRay;
class TeskHitRecord;

// A render object that can be picked (the face set).
class TeskPickable : public TeskObject {
public:
    // Tests every triangle against the ray.
    virtual void pick(TeskPickRay* ray) = 0;
    // Texture coordinate (2 floats) and normal (3 floats) at the hit.
    virtual bool getHitAttributes(float texCoord[2], float normal[3],
                                  const TeskHitRecord* record) = 0;

protected:
    using TeskObject::TeskObject;
};

// Which triangle was hit and where; reference counted, but not a TeskObject.
class TeskHitRecord {
public:
    TeskHitRecord(int32_t triangle, const float weights[3]);
    virtual ~TeskHitRecord() = default;
    TeskHitRecord(const TeskHitRecord&) = delete;
    TeskHitRecord& operator=(const TeskHitRecord&) = delete;

    void ref() { ++refCount_; }
    // A count of 1 destroys the record; one of 0 or below is left alone.
    void release();
    int32_t getRefCount() const { return refCount_; }

    int32_t triangle;
    float weights[3];

private:
    int32_t refCount_ = 1;
};

class TeskPickRay : public TeskObject {
public:
    TeskPickRay();
    ~TeskPickRay() override;

    // Casts the ray from origin along direction (scaled to unit length) up to
    // distance. On a hit, distance becomes the hit's distance and the result
    // is true; otherwise distance is unchanged.
    virtual bool pick(TeskPickable* target, const float origin[3], const float direction[3],
                      float* distance);
    // Texture coordinate and normal at the last hit.
    virtual bool getHitAttributes(float texCoord[2], float normal[3]);
    virtual void clear();
    // Accepts the triangle when the ray meets it strictly nearer than the
    // best hit so far (an edge graze counts), and records the weights.
    virtual bool intersectTriangle(const float p0[3], const float p1[3], const float p2[3]);
    virtual const float* getWeights() const { return weights_; }
    // References both, then releases the previous hit object and record.
    virtual void setHit(TeskPickable* object, TeskHitRecord* record);

    bool hasHit() const { return hasHit_; }
    TeskHitRecord* getHitRecord() const { return hitRecord_; }
    TeskPickable* getHitObject() const { return hitObject_; }

private:
    bool hasHit_ = false;
    bool hitInThisPick_ = false;
    double bestDistance_ = 0.0;  // distance of the best hit of this pick
    float limit_ = 0.0f;
    TeskHitRecord* hitRecord_ = nullptr;
    TeskPickable* hitObject_ = nullptr;
    float origin_[3] = {0, 0, 0};
    float direction_[3] = {0, 0, 0};
    float weights_[3] = {0, 0, 0};
};
