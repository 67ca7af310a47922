/*
 * Registers the detail classes, stores the points of a face detail and manages lists that own
 * their details. A list deletes a detail when its slot is overwritten or cut off, and it is copied
 * by calling copy() on each detail instead of sharing pointers. A face detail tracks its storage
 * and its point count apart, and the count is what bounds access.
 */
#include <cstddef>

#include <scenecore/SoConeDetail.h>
#include <scenecore/SoCubeDetail.h>
#include <scenecore/SoCylinderDetail.h>
#include <scenecore/SoDetail.h>
#include <scenecore/SoDetailList.h>
#include <scenecore/SoFaceDetail.h>
#include <scenecore/SoLineDetail.h>
#include <scenecore/SoPointDetail.h>
#include <scenecore/SoTextDetail.h>

SoDetail::~SoDetail() = default;

void SoDetail::initClass() { classTypeId = SoType::createType(SoType::badType(), "SoDetail"); }

void SoDetail::initClasses() {
    // One row per class, always in this order.
    SoDetail::initClass();
    SoConeDetail::initClass();
    SoCubeDetail::initClass();
    SoCylinderDetail::initClass();
    SoFaceDetail::initClass();
    SoLineDetail::initClass();
    SoPointDetail::initClass();
    SoTextDetail::initClass();
}

// ---- face detail ------------------------------------------------------------

void SoFaceDetail::setNumPoints(int32_t num) {
    if (num < 0) num = 0;
    // Storage only grows: going from 4 points to 3 and back to 4 brings the fourth back as it was.
    if (static_cast<size_t>(num) > points.size()) points.resize(static_cast<size_t>(num));
    numPoints = num;
}

void SoFaceDetail::setPoint(int32_t index, const SoPointDetail* detail) {
    if (index < 0 || index >= numPoints || detail == nullptr) return;
    points[static_cast<size_t>(index)] = *detail;
}

const SoPointDetail* SoFaceDetail::getPoint(int32_t index) const {
    if (index < 0 || index >= numPoints) return nullptr;
    // The pointer goes into the vector, so a later setNumPoints() that grows it can leave the
    // pointer dangling.
    return &points[static_cast<size_t>(index)];
}

// ---- detail list ------------------------------------------------------------

SoDetailList& SoDetailList::operator=(const SoDetailList& other) {
    // copy() empties this list first, so assigning a list to itself would lose its details.
    if (this != &other) copy(other);
    return *this;
}

void SoDetailList::set(int index, SoDetail* detail) {
    if (index < 0) return;
    if (index < list.getLength()) {
        // The list owns what it holds, so the caller must not keep using the detail replaced here.
        delete static_cast<SoDetail*>(list.get(index));
        list.set(index, detail);
    } else {
        list[index] = detail;
    }
}

void SoDetailList::truncate(int start) {
    if (start < 0) start = 0;
    for (int i = start; i < list.getLength(); ++i) delete static_cast<SoDetail*>(list.get(i));
    if (start < list.getLength()) list.truncate(start);
}

void SoDetailList::copy(const SoDetailList& other) {
    truncate(0);
    for (int i = 0; i < other.getLength(); ++i) {
        SoDetail* detail = other[i];
        // A null entry is copied as null, so that later details keep their indices.
        list.append(detail != nullptr ? detail->copy() : nullptr);
    }
}
