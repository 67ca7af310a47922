#pragma once
// The program's and plug-ins' user preferences: named defaults holding an
// integer, a double or a text. Every handle reaches one process-wide store;
// libraries register factory values at start-up, the store merges them with
// the user's values from the registry, and the last handle to go writes the
// store back. Documents, commands and start-up tasks use it.

#include <basics/QbPtrTo.h>
#include <basics/QbString.h>
#include <framework/KxMgr.h>

#include <string>

class KxAppDefaultMgr : public KxMgr {
public:
    static const char* const gMyName;
    static const char* const applicationDefaultsKey;
    static const char* const factoryDefaultsKey;

    explicit KxAppDefaultMgr(KxMetaMgr* mgr = nullptr);
    ~KxAppDefaultMgr() override;
    KxAppDefaultMgr(const KxAppDefaultMgr&) = delete;
    KxAppDefaultMgr& operator=(const KxAppDefaultMgr&) = delete;

    const char* getName() const override { return gMyName; }

    virtual bool isMember(const QbString& name) const;
    // Integers as "%20ld", doubles as "%26lf"; empty for a missing name.
    virtual QbString getValue(const QbString& name);
    // 0 when the name holds no value of that type.
    virtual long getIntValue(const QbString& name) const;
    virtual double getFloatValue(const QbString& name) const;
    // Storing a value of another type moves the name to that type.
    virtual void setValue(const QbString& name, double value);
    virtual void setValue(const QbString& name, long value);
    virtual void setValue(const QbString& name, const QbString& value);

    // Replaces the key's contents in one store write; on failure the key
    // keeps its previous values and the error is reported (false).
    virtual bool saveRepository() const;
    virtual void loadRepository();
    virtual void resetToFactoryDefaults(const QbString& name);

    static void setFactoryDefault(const QbString& name, const QbString& value);
    static void setFactoryDefault(const QbString& name, long value);
    static void setFactoryDefault(const QbString& name, double value);
    static void updateFromFactoryDefaults();

    // The process-wide handle the start-up task makes.
    static QbPtrTo<KxAppDefaultMgr> mygBookmarkInstance;
    static uint32_t getReferenceCount();
};

// Start-up tasks of this library (priorities 1 and 11).
void InitAppDefaultMgr();
void SetKxManagersDefaults();
