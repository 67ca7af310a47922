#pragma once
// What the file commands share: the document's managers through the
// command's meta manager (null when the document has none), the module's
// error report, and private temporary files.

#include <managers/KxCmd.h>

#include <string>

class KxDocPropertiesMgr;
class KxEffectMgr;
class KxFileMgr;
class KxPreviewViewServices;
class KxAssetMgr;

KxFileMgr* kxFileCmdFileMgr(const KxCmd& cmd);
KxDocPropertiesMgr* kxFileCmdPropertiesMgr(const KxCmd& cmd);
KxAssetMgr* kxFileCmdAssetMgr(const KxCmd& cmd);
// False when the user chose to stop after the warning about effects with
// problems; a document without an effect manager has none.
bool kxFileCmdEffectsAccepted(const KxCmd& cmd);

// Error `id` of the module "file", with the argument in its "%1".
void kxFileCmdPostError(unsigned long id, const char* argument);

// A new empty file "<temp dir>/<prefix>XXXXXX<suffix>", made atomically with
// mkstemps and readable only by the user, in TMPDIR, else TMP, else /tmp;
// the prefix is string 4 of the module. Answers the open descriptor and the
// name, or -1 with `path` naming the directory when none could be made.
int kxFileCmdMakeTemp(const std::string& suffix, std::string& path);

// The size of a file, or false when it does not exist.
bool kxFileCmdSize(const std::string& path, unsigned long& size);

// Writes a new temporary world (the document's, or the empty default one)
// and shows it in `view`, which takes the file over and deletes the earlier
// ones. ExecutedNoRecord, or Failed with error 3 posted when the file
// cannot be made or written (nothing is left behind then).
QbCmd::Result kxFileCmdShowPreview(KxFileMgr& files, KxPreviewViewServices& view, bool document);
