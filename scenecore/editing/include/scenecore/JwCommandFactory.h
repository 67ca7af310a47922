#pragma once
// Makes commands from their names for the command manager, which asks its
// factories in turn. The default factory serves every registered command
// type; plug-ins may add factories of their own.

#include <scenecore/SbString.h>

class JwCommand;
class JwCommandManager;
class SoFieldContainer;
class ZvNameList;

class JwCommandFactory {
public:
    enum FactoryResult {
        FACTORY_FOUND = 0,      // the command exists and was made
        FACTORY_NOT_FOUND = 1,  // unknown here; the next factory is asked
        FACTORY_ERROR = 2       // known but cannot be made; nobody else is asked
    };

    virtual ~JwCommandFactory() = default;

    virtual FactoryResult createCommand(const SbString& prefix, const SbString& name,
                                        JwCommand*& command) = 0;
    // Appends the full names of the commands it can make.
    virtual void getCommandNames(ZvNameList& names) = 0;
    // A fresh command whose fields describe the arguments.
    virtual FactoryResult getCommandArgs(const SbString& prefix, const SbString& name,
                                         SoFieldContainer*& container) = 0;
    virtual FactoryResult getCommandDescription(const SbString& prefix, const SbString& name,
                                                SbString& description) = 0;

    // A command of the registered type "<prefix>:<name>"; errorText gets
    // why there is none.
    static FactoryResult commandFromName(const SbString& prefix, const SbString& name,
                                         SbString& errorText, JwCommand*& command);
};

// The manager's own factory: every command type of the run-time type system.
class JwDefaultCommandFactory : public JwCommandFactory {
public:
    explicit JwDefaultCommandFactory(JwCommandManager* manager) : manager_(manager) {}

    FactoryResult createCommand(const SbString& prefix, const SbString& name,
                                JwCommand*& command) override;
    void getCommandNames(ZvNameList& names) override;
    FactoryResult getCommandArgs(const SbString& prefix, const SbString& name,
                                 SoFieldContainer*& container) override;
    FactoryResult getCommandDescription(const SbString& prefix, const SbString& name,
                                        SbString& description) override;

private:
    JwCommandManager* manager_;
};
