#include "PrUrlFields.h"

#include <scenecore/SoMFString.h>
#include <scenecore/SoSFString.h>
#include <scenecore/ZvAnchor.h>
#include <scenecore/ZvAudioClip.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvImageTexture.h>
#include <scenecore/ZvInline.h>
#include <scenecore/ZvMovieTexture.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvScript.h>

#include <cctype>
#include <string>

namespace {

bool prEndsWithUrl(const char* name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto endsWith = [&](const char* tail) {
        const std::string t(tail);
        return lower.size() >= t.size() && lower.compare(lower.size() - t.size(), t.size(), t) == 0;
    };
    return endsWith("url") || endsWith("urls");
}

void prFieldsByName(ZvNode* node, PrUrlFields& fields) {
    const SoFieldData* data = node->getFieldData();
    if (data == nullptr) return;
    for (int i = 0; i < data->getNumFields(); ++i) {
        SoField* field = data->getField(node, i);
        if (field == nullptr || node->getFieldExposure(field) == ZvNode::HIDDEN_EXPOSURE ||
            !prEndsWithUrl(data->getFieldName(i).getString()))
            continue;
        if (field->isOfType(SoSFString::getClassTypeId()))
            fields.single.push_back(static_cast<SoSFString*>(field));
        else if (field->isOfType(SoMFString::getClassTypeId()))
            fields.multiple.push_back(static_cast<SoMFString*>(field));
    }
}

void prFixedFields(ZvNode* node, std::initializer_list<const char*> names, PrUrlFields& fields) {
    for (const char* name : names) {
        SoField* field = node->getField(name);
        if (field && field->isOfType(SoMFString::getClassTypeId()))
            fields.multiple.push_back(static_cast<SoMFString*>(field));
    }
}

}  // namespace

PrUrlFields prFindUrlFields(ZvNode* node) {
    PrUrlFields fields;
    if (node == nullptr) return fields;
    auto is = [&](SoType type) { return node->isOfType(type); };
    if (is(ZvAnchor::getClassTypeId()) || is(ZvAudioClip::getClassTypeId()) ||
        is(ZvInline::getClassTypeId()) || is(ZvImageTexture::getClassTypeId()) ||
        is(ZvMovieTexture::getClassTypeId())) {
        prFixedFields(node, {"url"}, fields);
    } else if (is(ZvBackground::getClassTypeId())) {
        prFixedFields(node, {"backUrl", "bottomUrl", "frontUrl", "leftUrl", "rightUrl", "topUrl"},
                      fields);
    } else if (is(ZvScript::getClassTypeId())) {
        prFieldsByName(node, fields);
    } else if (is(ZvExternProtoDef::getClassTypeId())) {
        // The URL list belongs to the definition itself, not its interface.
        auto* definition = static_cast<ZvExternProtoDef*>(node);
        fields.multiple.push_back(const_cast<SoMFString*>(&definition->getURL()));
        prFieldsByName(node, fields);
    } else if (is(ZvProtoUse::getClassTypeId()) || is(ZvProtoDef::getClassTypeId())) {
        prFieldsByName(node, fields);
    }
    return fields;
}
