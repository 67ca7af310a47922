// EXTERNPROTO bodies: fetched by URL once per definition, read in a scope of
// their own, and handed to every instance that waited for them.
#include <scenecore/ZvExternProtoDef.h>

#include <scenecore/SoError.h>
#include <scenecore/SoInput.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFetchedData.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvProtoDict.h>
#include <scenecore/ZvProtoUse.h>
#include <webfetch/RequestManager.h>

#include <memory>
#include <string>

// Gives back the two references that readDefinition() took.
ZvExternProtoDef::~ZvExternProtoDef() {
    if (fetched_ != nullptr) fetched_->unref();
    if (fetchedDict_ != nullptr) fetchedDict_->unref();
}

// An instance is listed once however often it asks. The list holds bare pointers, so an instance
// must be removed before it is destroyed.
void ZvExternProtoDef::addWaitingInstance(ZvProtoUse* instance) {
    if (instance != nullptr && waiting_.find(instance) < 0) waiting_.append(instance);
}

void ZvExternProtoDef::removeWaitingInstance(ZvProtoUse* instance) {
    const int index = waiting_.find(instance);
    if (index >= 0) waiting_.remove(index);
}

// With the definition at hand the instance is set up at once. Otherwise it waits, and only the
// first caller starts the fetch; the started flag is not cleared here, so a failed fetch is not
// repeated for later instances.
void ZvExternProtoDef::fetchDefinition(ZvProtoUse* instance) {
    if (fetched_ != nullptr) {
        instance->setUpFromExternDefinition(fetched_);
        return;
    }
    addWaitingInstance(instance);
    if (fetchStarted_) return;
    fetchStarted_ = TRUE;
    // The definition lives as long as the fetch: an instance set up on the
    // way may drop the last outside reference.
    ref();
    ZvDB::fetch(url_.getNum(), url_.getValues(0), SbString(), fetchCB, this, 0);
    unref();
}

// The closing call with a null request needs no work: the instances simply stay in the waiting
// list.
int ZvExternProtoDef::fetchCB(void* data, const SbString& url, webfetch::Request* request) {
    if (request == nullptr) return 0;
    return static_cast<ZvExternProtoDef*>(data)->readDefinition(url, request);
}

int ZvExternProtoDef::readDefinition(const SbString& url, webfetch::Request* request) {
    webfetch::RequestManager* manager = ZvDB::getRequestManager();
    if (request == nullptr || manager == nullptr) return 0;
    const SbString file(manager->getFetchFileName(request).c_str());
    if (file.getLength() == 0) return 0;
    const SbString requestURL(manager->getUrl(request).c_str());
    // A file that instantiates its own EXTERNPROTO would fetch it again for ever.
    if (ZvFetchedData::isBeingRead(requestURL, file)) return 0;
    SoInput in;
    if (!in.openFile(file.getString(), TRUE)) return 0;

    // Needed only when no read is under way; otherwise the current context is shared and a scope
    // of its own keeps the names apart.
    std::unique_ptr<ZvFileContext> ownContext;
    ZvFileContext* context = ZvDB::getCurrentReadContext();
    if (context == nullptr) {
        ownContext = std::make_unique<ZvFileContext>();
        context = ownContext.get();
    }
    ZvProtoDict* dict = context->enterScope(ZvProtoDict::EXTERNAL_SCOPE, nullptr);
    // Keeps the dictionary, and the definitions in it, past leaveScope() below.
    dict->ref();
    {
        ZvFetchedData::ReadScope scope(requestURL, file);
        if (ZvNode* nodes = ZvDB::read(&in, context, &requestURL)) {
            // Only the definitions matter, so the nodes that were read are freed by taking and
            // dropping a reference.
            nodes->ref();
            nodes->unref();
        }
    }
    const std::string text = url.getString();
    // A URL ending in "lib.wrl#Door" asks for the definition named Door; without a '#' the first
    // one in the file is used.
    const size_t mark = text.rfind('#');
    ZvProtoDef* found = mark == std::string::npos
                            ? dict->getFirstDefinition()
                            : dict->find(SbName(text.substr(mark + 1).c_str()));
    context->leaveScope();
    in.closeFile();
    // Reading can set fetched_ through a nested fetch. The earlier result is then kept and this
    // dictionary dropped, but the URL still counts as taken if it held a definition.
    if (found == nullptr || fetched_ != nullptr) {
        dict->unref();
        if (found == nullptr)
            SoDebugError::post("ZvExternProtoDef::readDefinition",
                               "Can't find EXTERNPROTO in url \"%s\"", url.getString());
        return found != nullptr;
    }
    fetchedDict_ = dict;
    fetched_ = found;
    fetched_->ref();
    // Setting up an instance may change the waiting list, so the loop walks a copy and the list is
    // emptied first.
    SbPList waiting(waiting_);
    waiting_.truncate(0);
    for (int i = 0; i < waiting.getLength(); ++i)
        static_cast<ZvProtoUse*>(waiting[i])->setUpFromExternDefinition(fetched_);
    return 1;
}
