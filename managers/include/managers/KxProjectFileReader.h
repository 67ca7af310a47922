#pragma once
// Reads a project file as paste and import need it: the scene, the project
// version from the header line and the element database text kept in the
// "DOC__DATABASE_PROTO" node. Also makes the private temporary file the
// copy buffer goes through.

#include <string>

class SoNode;
class ZvGroup;
class ZvNode;

class KxProjectFileReader {
public:
    enum Status {
        Read = 0,
        CannotOpen,     // the file could not be opened
        NotProject,     // no VRML97 group, or no database node
        NoDatabaseText  // the database node holds no single string field
    };

    KxProjectFileReader() = default;
    ~KxProjectFileReader();
    KxProjectFileReader(const KxProjectFileReader&) = delete;
    KxProjectFileReader& operator=(const KxProjectFileReader&) = delete;

    Status read(const std::string& path);

    // The root holds a reference while the reader lives.
    ZvGroup* getRoot() const { return root; }
    // False when the header carries neither project prefix or no plain
    // decimal number after it.
    bool hasVersion() const { return versionKnown; }
    long getVersion() const { return version; }
    // The header starts with a project prefix and goes on after it, whether
    // or not a valid number follows.
    bool getVersionPrefixSeen() const { return prefixSeen; }
    const std::string& getDatabaseText() const { return databaseText; }
    // The version a pasted file is read as: its plain number when no newer
    // than `newest`, `newest` for a header without project prefix. False for
    // a prefix without a plain number or a newer version, which would
    // otherwise be misread.
    bool pasteVersion(long newest, long& result) const;

    // The version after either project prefix. Only plain decimal digits
    // count: a sign, spaces or other text would otherwise read as a small
    // or negative version and be taken for an old project.
    static bool parseVersion(const std::string& header, long& version);
    static bool hasVersionPrefix(const std::string& header);
    // A new, empty file for the copy buffer, made atomically in TMPDIR,
    // else TMP, else the system's temporary directory; false when none
    // could be made.
    static bool makeTempFile(std::string& path);
    // The last node of the first path to a node named `name` below `from`.
    static SoNode* findNamed(ZvNode* from, const char* name);

    // The header prefixes of project files, current and older.
    static constexpr const char* kNewHeader = "#VRML V2.0 utf8 Nimbra Velora v";
    static constexpr const char* kOldHeader = "#VRML V2.0 utf8 Nimbra Vel Ora v";

private:
    ZvGroup* root = nullptr;
    bool versionKnown = false;
    bool prefixSeen = false;
    long version = -1;
    std::string databaseText;
};
