#pragma once
// A language that runs a Script node's code: JavaScript from the script
// library, Java from the host. The Script node gives it the text, declares
// the node's fields and events to it and hands it the events.

#include <playerbase/YpString.h>

#include <cstdint>

class YpNodeFields;

class YpScriptLanguage {
public:
    explicit YpScriptLanguage(uintptr_t owner);
    virtual ~YpScriptLanguage();
    YpScriptLanguage(const YpScriptLanguage&) = delete;
    YpScriptLanguage& operator=(const YpScriptLanguage&) = delete;

    // Hands the object back to whoever made it.
    virtual void release() = 0;
    virtual void initialize() = 0;
    virtual void shutdown() = 0;
    // Events that arrived at the fields of those indices.
    virtual void processEvents(YpNodeFields* fields, const int* indices, int count) = 0;
    virtual void eventsProcessed() = 0;
    virtual void addField(YpNodeFields* fields, int index) = 0;
    virtual void addEventOut(YpNodeFields* fields, int index) = 0;
    // Nonzero when the text was accepted.
    virtual int setScript(const char* text, int length) = 0;

    uintptr_t getOwner() const { return owner_; }
    const YpString& getName() const { return name_; }
    void setName(const char* name) { name_ = name; }
    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    int getBaseURLIndex() const { return baseUrlIndex_; }
    void setBaseURLIndex(int index) { baseUrlIndex_ = index; }

private:
    uintptr_t owner_;
    YpString name_;
    int id_ = 0;
    int baseUrlIndex_ = -1;
};
