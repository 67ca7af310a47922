#pragma once
// The base of the path library's undoable commands: the path they change is
// named by element id and looked up at every execution and undo, so a
// command never keeps the asset between runs. Points named by pointer are
// resolved to an index on the first execution and used by index from then on.

#include <framework/KxElementId.h>
#include <managers/KxCmd.h>

#include <cstdint>

class KxPathAsset;

class KxPathCmd : public KxCmd {
public:
    // A tool tip id of 0 means the command has none.
    KxPathCmd(const QbString& name, KxMetaMgr* meta, unsigned int nameId, unsigned int tipId);
    KxPathCmd(const KxPathCmd& other) = default;

    void setPathId(const KxElementId* newId);

    static constexpr uint32_t kUnresolved = 0xFFFFFFFFu;

protected:
    // Null when the document holds no path of that id.
    KxPathAsset* findPath() const;
    void refreshProperties(KxPathAsset* path) const;
    void updateDraggerSizes() const;
    void transformChanged(KxPathAsset* path) const;

private:
    KxElementId pathId;
};

// The mechanical members every path command declares.
#define KX_PATH_CMD_HEADER()                            \
public:                                                 \
    static const QbString& doGetType();                 \
    bool isOfType(const QbString& name) const override; \
    QbCmd* clone() const override;                      \
    Result doExecute() override;                        \
    Result doUnexecute() override;

#define KX_PATH_CMD_SOURCE(Class)                            \
    const QbString& Class::doGetType() {                     \
        static const QbString typeName(#Class);              \
        return typeName;                                     \
    }                                                        \
    bool Class::isOfType(const QbString& name) const {       \
        return name == doGetType() || KxCmd::isOfType(name); \
    }                                                        \
    QbCmd* Class::clone() const { return new (std::nothrow) Class(*this); }
