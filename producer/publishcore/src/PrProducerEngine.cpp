/*
 * Drives publishing in two passes over the package manager's document list. Discover lets each New
 * document report its references and feeds the local ones that exist back into the same list, so
 * the list can grow while it is walked. Collect then writes out the documents that reached
 * Discovered. A document's state is what links the passes, so Discover has to run first. Failures
 * go to the message manager and make the pass return false without stopping it.
 */
#include <publishcore/PrDocument.h>
#include <publishcore/PrLibrary.h>
#include <publishcore/PrMsgManager.h>
#include <publishcore/PrPackageManager.h>
#include <publishcore/PrProducerEngine.h>

#include <publishutil/PrException.h>
#include <publishutil/PrPathUtil.h>
#include <scenecore/ZvURL.h>

#include <sys/stat.h>

bool PrProducerEngine::addReferences(PrDocument* document,
                                     const std::list<std::string>& references) {
    bool ok = true;
    // The base makes relative references resolve against the document's own location: in /w/a.wrl,
    // tex/b.gif becomes /w/tex/b.gif.
    const std::string base = "file://" + document->GetInputName();
    for (const std::string& reference : references) {
        if (reference.empty()) continue;
        const ZvURL url(reference.c_str(), base.c_str());
        if (url.isEmpty() || !IsLocalUrl(url.getURLString().getString())) continue;
        std::string path = url.getDecodedPath().getString();
        CanonicalizePath(path);
        if (path.empty() || packageManager_->IsTrustedRef(path)) continue;
        struct stat st;
        // Only a file that exists joins the list; a missing one is reported, and the remaining
        // references are still tried.
        if (::stat(path.c_str(), &st) == 0) {
            packageManager_->AddDoc(path, false);
        } else {
            msgManager_->AddMsg(PrMsg(PrMsg::MSG_ERROR, PrLibrary::formatString(121, reference),
                                      document->GetInputName(), -1));
            ok = false;
        }
    }
    return ok;
}

bool PrProducerEngine::reportDocsInStage() {
    const std::string stage = packageManager_->GetStagingDir();
    std::string list;
    for (int i = 0; i < packageManager_->GetDocCount(); ++i) {
        const PrDocument* document = packageManager_->docAt(i);
        if (document && IsInDir(document->GetInputName(), stage))
            list += "     " + document->GetInputName() + "\n";
    }
    if (list.empty()) return true;
    msgManager_->AddMsg(PrMsg(PrMsg::MSG_ERROR, PrLibrary::loadString(122) + list, stage, -1));
    return false;
}

bool PrProducerEngine::Discover() {
    bool ok = true;
    // Documents added on the way raise the count and are handled in this pass.
    for (int i = 0; i < packageManager_->GetDocCount(); ++i) {
        PrDocument* document = packageManager_->docAt(i);
        if (document == nullptr || document->GetState() != PrDocument::New) continue;
        std::list<std::string> references;
        bool found = document->Discover(this, references);
        // Set before the references are checked, so a document with a missing reference still
        // counts as Discovered and is collected later, although this pass returns false.
        if (found) document->SetState(PrDocument::Discovered);
        // Runs after a failed Discover too, so references gathered up to that point are still
        // added.
        if (!addReferences(document, references)) found = false;
        if (!found) {
            msgManager_->AddMsg(
                PrMsg(PrMsg::MSG_ERROR, PrLibrary::loadString(171), document->GetInputName(), -1));
            ok = false;
        }
    }
    // The stage check stands first so that an earlier failure cannot short-circuit it.
    return reportDocsInStage() && ok;
}

bool PrProducerEngine::Collect() {
    bool ok = true;
    for (int i = 0; i < packageManager_->GetDocCount(); ++i) {
        PrDocument* document = packageManager_->docAt(i);
        if (document == nullptr || document->GetState() != PrDocument::Discovered) continue;
        bool collected = false;
        // One folder that cannot be made or one unreadable file costs only
        // its own document.
        try {
            PrPackageManager::MkDirForDoc(document->GetOutputName());
            collected = document->Collect(this);
        } catch (const PrException&) {
            collected = false;
        }
        if (collected) {
            document->SetState(PrDocument::Collected);
        } else {
            msgManager_->AddMsg(
                PrMsg(PrMsg::MSG_ERROR, PrLibrary::loadString(172), document->GetInputName(), -1));
            ok = false;
        }
    }
    return ok;
}
