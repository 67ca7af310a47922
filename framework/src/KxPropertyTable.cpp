#include <basics/QbHashOnString.h>
#include <framework/KxPropertyTable.h>
#include <scenecore/SoMFColor.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoMFRotation.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoMFVec2f.h>
#include <scenecore/SoMFVec3f.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFColor.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFImage.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoSFRotation.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/SoSFVec2f.h>
#include <scenecore/SoSFVec3f.h>

namespace {
// The field as the given class, or null when it is of another type.
template <class F>
F* fieldAs(SoField* field) {
    if (field == nullptr || !field->isOfType(F::getClassTypeId())) return nullptr;
    return static_cast<F*>(field);
}

template <class F, class V>
void setSingle(SoField* field, const V& value) {
    if (F* f = fieldAs<F>(field)) f->setValue(value);
}

template <class F, class V>
void getSingle(SoField* field, V& value) {
    if (F* f = fieldAs<F>(field)) value = f->getValue();
}

template <class F, class V>
void setOne(SoField* field, int index, const V& value) {
    if (index < 0) return;
    if (F* f = fieldAs<F>(field)) f->set1Value(index, value);
}

template <class F, class V>
void getOne(SoField* field, int index, V& value) {
    F* f = fieldAs<F>(field);
    if (f != nullptr && index >= 0 && index < f->getNum()) value = (*f)[index];
}
}  // namespace

KxPropertyTable::KxPropertyTable() : properties(QbHashOnString()) {}

KxPropertyTable::~KxPropertyTable() = default;

void KxPropertyTable::addEntry(const QbString& name, SoField* field) {
    properties.insert(name, field);
}

SoField* KxPropertyTable::getField(const QbString& name) const {
    return properties.isMember(name) ? properties.get(name) : nullptr;
}

void KxPropertyTable::resetProperty(const QbString& name) {
    if (SoField* field = getField(name)) field->setDefault(TRUE);
}

void KxPropertyTable::setValue(const QbString& name, int value) {
    SoField* field = getField(name);
    if (auto* f = fieldAs<SoSFBool>(field))
        f->setValue(value != 0);
    else if (auto* i = fieldAs<SoSFInt32>(field))
        i->setValue(value);
    else if (auto* x = fieldAs<SoSFFloat>(field))
        x->setValue(static_cast<float>(value));
    else if (auto* t = fieldAs<SoSFTime>(field))
        t->setValue(SbTime(static_cast<double>(value)));
}

void KxPropertyTable::setValue(const QbString& name, double value) {
    setSingle<SoSFFloat>(getField(name), static_cast<float>(value));
}
void KxPropertyTable::setValue(const QbString& name, const SbTime& value) {
    setSingle<SoSFTime>(getField(name), value);
}
void KxPropertyTable::setValue(const QbString& name, const SbVec2f& value) {
    setSingle<SoSFVec2f>(getField(name), value);
}
void KxPropertyTable::setValue(const QbString& name, const SbVec3f& value) {
    setSingle<SoSFVec3f>(getField(name), value);
}
void KxPropertyTable::setValue(const QbString& name, const SbColor& value) {
    setSingle<SoSFColor>(getField(name), value);
}
void KxPropertyTable::setValue(const QbString& name, const SbRotation& value) {
    setSingle<SoSFRotation>(getField(name), value);
}
void KxPropertyTable::setValue(const QbString& name, const SbString& value) {
    setSingle<SoSFString>(getField(name), value);
}
void KxPropertyTable::setValue(const QbString& name, const SbVec2s& size, int components,
                               const unsigned char* bytes) {
    if (auto* f = fieldAs<SoSFImage>(getField(name))) f->setValue(size, components, bytes);
}
void KxPropertyTable::setValue(const QbString& name, SoNode* value) {
    if (auto* f = fieldAs<SoSFNode>(getField(name))) f->setValue(value);
}

void KxPropertyTable::set1Value(const QbString& name, int index, int value) {
    SoField* field = getField(name);
    if (fieldAs<SoMFInt32>(field) != nullptr)
        setOne<SoMFInt32>(field, index, static_cast<int32_t>(value));
    else
        setOne<SoMFFloat>(field, index, static_cast<float>(value));
}
void KxPropertyTable::set1Value(const QbString& name, int index, double value) {
    setOne<SoMFFloat>(getField(name), index, static_cast<float>(value));
}
void KxPropertyTable::set1Value(const QbString& name, int index, const SbVec2f& value) {
    setOne<SoMFVec2f>(getField(name), index, value);
}
void KxPropertyTable::set1Value(const QbString& name, int index, const SbVec3f& value) {
    setOne<SoMFVec3f>(getField(name), index, value);
}
void KxPropertyTable::set1Value(const QbString& name, int index, const SbColor& value) {
    setOne<SoMFColor>(getField(name), index, value);
}
void KxPropertyTable::set1Value(const QbString& name, int index, const SbRotation& value) {
    setOne<SoMFRotation>(getField(name), index, value);
}
void KxPropertyTable::set1Value(const QbString& name, int index, const SbString& value) {
    setOne<SoMFString>(getField(name), index, value);
}
void KxPropertyTable::set1Value(const QbString& name, int index, SoNode* value) {
    if (index < 0) return;
    if (auto* f = fieldAs<SoMFNode>(getField(name))) f->set1Value(index, value);
}

void KxPropertyTable::getValue(const QbString& name, int& value) const {
    SoField* field = getField(name);
    if (auto* f = fieldAs<SoSFBool>(field))
        value = f->getValue() ? 1 : 0;
    else if (auto* i = fieldAs<SoSFInt32>(field))
        value = i->getValue();
}
void KxPropertyTable::getValue(const QbString& name, float& value) const {
    getSingle<SoSFFloat>(getField(name), value);
}
void KxPropertyTable::getValue(const QbString& name, SbTime& value) const {
    getSingle<SoSFTime>(getField(name), value);
}
void KxPropertyTable::getValue(const QbString& name, SbVec2f& value) const {
    getSingle<SoSFVec2f>(getField(name), value);
}
void KxPropertyTable::getValue(const QbString& name, SbVec3f& value) const {
    getSingle<SoSFVec3f>(getField(name), value);
}
void KxPropertyTable::getValue(const QbString& name, SbColor& value) const {
    getSingle<SoSFColor>(getField(name), value);
}
void KxPropertyTable::getValue(const QbString& name, SbRotation& value) const {
    getSingle<SoSFRotation>(getField(name), value);
}
void KxPropertyTable::getValue(const QbString& name, SbString& value) const {
    getSingle<SoSFString>(getField(name), value);
}
const unsigned char* KxPropertyTable::getValue(const QbString& name, SbVec2s& size,
                                               int& components) const {
    auto* f = fieldAs<SoSFImage>(getField(name));
    return f != nullptr ? f->getValue(size, components) : nullptr;
}
void KxPropertyTable::getValue(const QbString& name, SoNode*& value) const {
    if (auto* f = fieldAs<SoSFNode>(getField(name))) value = f->getValue();
}

void KxPropertyTable::get1Value(const QbString& name, int index, int& value) const {
    getOne<SoMFInt32>(getField(name), index, value);
}
void KxPropertyTable::get1Value(const QbString& name, int index, double& value) const {
    getOne<SoMFFloat>(getField(name), index, value);
}
void KxPropertyTable::get1Value(const QbString& name, int index, SbVec2f& value) const {
    getOne<SoMFVec2f>(getField(name), index, value);
}
void KxPropertyTable::get1Value(const QbString& name, int index, SbVec3f& value) const {
    getOne<SoMFVec3f>(getField(name), index, value);
}
void KxPropertyTable::get1Value(const QbString& name, int index, SbColor& value) const {
    getOne<SoMFColor>(getField(name), index, value);
}
void KxPropertyTable::get1Value(const QbString& name, int index, SbRotation& value) const {
    getOne<SoMFRotation>(getField(name), index, value);
}
void KxPropertyTable::get1Value(const QbString& name, int index, SbString& value) const {
    getOne<SoMFString>(getField(name), index, value);
}
void KxPropertyTable::get1Value(const QbString& name, int index, SoNode*& value) const {
    getOne<SoMFNode>(getField(name), index, value);
}
