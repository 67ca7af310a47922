#pragma once
// Installation questions of the player: the engine's node table text, the
// folder of the help pages, the local folder of a URN namespace, and whether
// the media layers that audio and video need are present.

#include <playerbase/YpString.h>

// ypGetSetting kinds.
enum {
    kYpSettingResource = 0,
    kYpSettingHelpPage = 5,
    kYpSettingUrnFolder = 6,
    kYpSettingHomePage = 7,
};

// A new string (free it with ypDeleteString):
//  kind 0, "PROTOS_FILE": the PROTOS_FILE resource 290 of the playercore module;
//  kind 5, "\frames-help.html" or "\mediahelp.html": the DOC_DIR folder of the
//          installation followed by the key;
//  kind 6, a namespace: its registered ';'-separated folder list, or the
//          default URN folder followed by the namespace. A namespace that is not a plain name
//          (empty, "." or "..", or holding '/' or '\') gives an empty string:
//          no folder.
//  kind 7, "HomePageURL" or "FeedbackURL": the product's home page or its
//          feedback page of the installation (empty when none is set);
//  anything else: an empty string.
YpString* ypGetSetting(int kind, const char* key);

// Folder of URN namespaces without a registered one.
constexpr const char* kYpDefaultUrnFolder = "/usr/share/vrml/";

// 1 when DirectX 3.0 or later and ActiveMovie are both present, else 0,
// with a warning for each missing layer.
int ypCheckMediaSupport();

// A module's resources by type and id: the text, or null. Modules register
// their table when they load, as the resources of a Windows module are found
// through its name.
using YpResourceTable = const char* (*)(const char* type, unsigned id);
// Registers (or, with null, removes) the resource table of a module.
void ypRegisterResourceModule(const char* moduleName, YpResourceTable table);
