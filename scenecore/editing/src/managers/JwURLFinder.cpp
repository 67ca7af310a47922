#include <scenecore/JwCommandManager.h>
#include <scenecore/JwFieldUndo.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwURLFinder.h>
#include <scenecore/SbString.h>
#include <scenecore/SoMFNode.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/SoSFString.h>
#include <scenecore/ZvAnchor.h>
#include <scenecore/ZvAudioClip.h>
#include <scenecore/ZvBackground.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvImageTexture.h>
#include <scenecore/ZvInline.h>
#include <scenecore/ZvMovieTexture.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoDict.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvScript.h>
#include <scenecore/ZvURL.h>

#include <cctype>
#include <initializer_list>
#include <string>

namespace {

bool jwUrlNameEndsInUrl(const char* name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto endsWith = [&](const std::string& tail) {
        return lower.size() >= tail.size() &&
               lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
    };
    return endsWith("url") || endsWith("urls");
}

void jwUrlFieldsByName(ZvNode* node, std::vector<SoSFString*>& single,
                       std::vector<SoMFString*>& multiple) {
    const SoFieldData* data = node->getFieldData();
    if (data == nullptr) return;
    for (int i = 0; i < data->getNumFields(); ++i) {
        SoField* field = data->getField(node, i);
        if (field == nullptr || node->getFieldExposure(field) == ZvNode::HIDDEN_EXPOSURE ||
            !jwUrlNameEndsInUrl(data->getFieldName(i).getString()))
            continue;
        if (field->isOfType(SoSFString::getClassTypeId()))
            single.push_back(static_cast<SoSFString*>(field));
        else if (field->isOfType(SoMFString::getClassTypeId()))
            multiple.push_back(static_cast<SoMFString*>(field));
    }
}

void jwUrlFixedFields(ZvNode* node, std::initializer_list<const char*> names,
                      std::vector<SoMFString*>& multiple) {
    for (const char* name : names) {
        SoField* field = node->getField(name);
        if (field != nullptr && field->isOfType(SoMFString::getClassTypeId()))
            multiple.push_back(static_cast<SoMFString*>(field));
    }
}

void jwUrlSave(JwUndoItem* item) {
    if (JwCommandManager* manager = JwManagerManager::getCommandManager()) {
        manager->saveUndoItem(item);
    } else {
        item->ref();
        item->unref();
    }
}

struct JwUrlBases {
    const SbString* oldBase;
    const SbString* newBase;
};

int jwUrlChangeBaseCB(void* userData, SbString& url) {
    const auto* bases = static_cast<const JwUrlBases*>(userData);
    // A reference into the same document belongs to no base.
    if (url.getLength() > 0 && url.getString()[0] == '#') return FALSE;
    const SbString original = url;
    const int absolutized = JwURLFinder::absolutize(url, *bases->oldBase);
    SbString local = url;
    JwURLFinder::relativize(local, *bases->oldBase);
    if (local.getLength() > 0 && local.getString()[0] == '#') {
        // A reference into the same document stays one.
        const SbString afterAbsolutize = url;
        url = local;
        return !(url == afterAbsolutize);
    }
    const int relativized = JwURLFinder::relativize(url, *bases->newBase);
    return absolutized || relativized;
}

}  // namespace

JwURLFinder::JwURLFinder() = default;

void JwURLFinder::findURLFields(ZvNode* node, std::vector<SoSFString*>& single,
                                std::vector<SoMFString*>& multiple) {
    if (node == nullptr) return;
    auto is = [&](SoType type) { return node->isOfType(type); };
    if (is(ZvAnchor::getClassTypeId()) || is(ZvAudioClip::getClassTypeId())) {
        jwUrlFixedFields(node, {"url"}, multiple);
    } else if (is(ZvBackground::getClassTypeId())) {
        jwUrlFixedFields(
            node, {"backUrl", "bottomUrl", "frontUrl", "leftUrl", "rightUrl", "topUrl"}, multiple);
    } else if (is(ZvInline::getClassTypeId()) || is(ZvImageTexture::getClassTypeId()) ||
               is(ZvMovieTexture::getClassTypeId())) {
        jwUrlFixedFields(node, {"url"}, multiple);
    } else if (is(ZvScript::getClassTypeId())) {
        jwUrlFieldsByName(node, single, multiple);
    } else if (is(ZvExternProtoDef::getClassTypeId())) {
        // The URL list belongs to the definition itself, not its interface.
        auto* definition = static_cast<ZvExternProtoDef*>(node);
        multiple.push_back(const_cast<SoMFString*>(&definition->getURL()));
        jwUrlFieldsByName(node, single, multiple);
    } else if (is(ZvProtoUse::getClassTypeId()) || is(ZvProtoDef::getClassTypeId())) {
        jwUrlFieldsByName(node, single, multiple);
    }
}

int JwURLFinder::absolutize(SbString& url, const SbString& base) {
    if (url.getLength() == 0 || base.getLength() == 0) return FALSE;
    const ZvURL absolute(url, base);
    if (absolute.isEmpty() || absolute.getURLString() == url) return FALSE;
    url = absolute.getURLString();
    return TRUE;
}

int JwURLFinder::relativize(SbString& url, const SbString& base) {
    if (url.getLength() == 0 || base.getLength() == 0) return FALSE;
    const ZvURL target(url, SbString());
    const ZvURL from(base, SbString());
    if (target.isEmpty() || from.isEmpty()) return FALSE;
    const SbString relative = target.getRelativeURLString(from);
    if (relative == url) return FALSE;
    url = relative;
    return TRUE;
}

bool JwURLFinder::firstVisit(const void* item) {
    void* value = nullptr;
    if (visited.find(SbDict::keyOf(item), value)) return false;
    visited.enter(SbDict::keyOf(item), nullptr);
    return true;
}

int JwURLFinder::find(SoNode* node, ZvFileContext* context, URLCB* callback, void* userData,
                      int withUndo) {
    saveUndo = withUndo;
    int changed = FALSE;
    if (context != nullptr && context->getTopDictionary() != nullptr) {
        SoNodeList definitions;
        context->getTopDictionary()->getAllDefinitions(definitions);
        for (int i = 0; i < definitions.getLength(); ++i) {
            SoNode* item = definitions[i];
            if (item != nullptr && item->isOfType(ZvProtoDef::getClassTypeId()) &&
                traverseDefinition(static_cast<ZvProtoDef*>(item), callback, userData))
                changed = TRUE;
        }
    }
    if (traverseNode(node, callback, userData)) changed = TRUE;
    visited.clear();
    saveUndo = FALSE;
    return changed;
}

int JwURLFinder::changeBase(SoNode* node, ZvFileContext* context, const SbString& oldBase,
                            const SbString& newBase, int withUndo) {
    const int wasFetching = ZvDB::isFetchingEnabled();
    ZvDB::enableFetching(FALSE);
    JwUrlBases bases{&oldBase, &newBase};
    const int changed = find(node, context, jwUrlChangeBaseCB, &bases, withUndo);
    if (wasFetching) ZvDB::enableFetching(TRUE);
    return changed;
}

int JwURLFinder::traverseDefinition(ZvProtoDef* definition, URLCB* callback, void* userData) {
    if (!firstVisit(definition)) return FALSE;
    if (definition->isOfType(ZvExternProtoDef::getClassTypeId()))
        return traverseURLs(definition, callback, userData);
    int changed = FALSE;
    const SoNodeList& body = definition->getBodyNodes();
    for (int i = 0; i < body.getLength(); ++i)
        if (traverseNode(body[i], callback, userData)) changed = TRUE;
    if (traverseURLs(definition, callback, userData)) changed = TRUE;
    if (ZvProtoDict* nested = definition->getPrototypeDictionary()) {
        SoNodeList definitions;
        nested->getAllDefinitions(definitions);
        for (int i = 0; i < definitions.getLength(); ++i) {
            SoNode* item = definitions[i];
            if (item != nullptr && item->isOfType(ZvProtoDef::getClassTypeId()) &&
                traverseDefinition(static_cast<ZvProtoDef*>(item), callback, userData))
                changed = TRUE;
        }
    }
    return changed;
}

int JwURLFinder::traverseNode(SoNode* node, URLCB* callback, void* userData) {
    if (node == nullptr || !node->isOfType(ZvNode::getClassTypeId()) || !firstVisit(node))
        return FALSE;
    auto* vrmlNode = static_cast<ZvNode*>(node);
    int changed = traverseURLs(vrmlNode, callback, userData);
    const SoFieldData* data = vrmlNode->getFieldData();
    if (data == nullptr) return changed;
    for (int i = 0; i < data->getNumFields(); ++i) {
        SoField* field = data->getField(vrmlNode, i);
        if (field == nullptr || vrmlNode->getFieldExposure(field) == ZvNode::HIDDEN_EXPOSURE)
            continue;
        if (field->isOfType(SoSFNode::getClassTypeId())) {
            if (traverseNode(static_cast<SoSFNode*>(field)->getValue(), callback, userData))
                changed = TRUE;
        } else if (field->isOfType(SoMFNode::getClassTypeId())) {
            auto* nodes = static_cast<SoMFNode*>(field);
            for (int k = 0; k < nodes->getNum(); ++k)
                if (traverseNode((*nodes)[k], callback, userData)) changed = TRUE;
        }
    }
    return changed;
}

int JwURLFinder::traverseURLs(ZvNode* node, URLCB* callback, void* userData) {
    std::vector<SoSFString*> single;
    std::vector<SoMFString*> multiple;
    findURLFields(node, single, multiple);
    int changed = FALSE;
    for (SoSFString* field : single) {
        SbString url = field->getValue();
        if (!callback(userData, url)) continue;
        if (saveUndo) jwUrlSave(new JwFieldUndo(field, 100));
        field->setValue(url);
        changed = TRUE;
    }
    for (SoMFString* field : multiple) {
        int wasNotifying = -1;
        for (int k = 0; k < field->getNum(); ++k) {
            SbString url = (*field)[k];
            if (!callback(userData, url)) continue;
            if (wasNotifying < 0) wasNotifying = field->enableNotify(FALSE);
            if (saveUndo) jwUrlSave(new JwIndexedFieldUndo(field, k, 100));
            field->set1Value(k, url);
        }
        if (wasNotifying >= 0) {
            field->enableNotify(wasNotifying);
            field->touch();
            changed = TRUE;
        }
    }
    return changed;
}
