#pragma once
// The player's named preference store, kept in the current user's registry
// under "SOFTWARE\NimbraSoftware\NimbraPlayer\2.1" (the set name does not
// enter the key). Getters answer nonzero when the value was found with the
// right type, and give the default otherwise; setters answer nonzero on
// success. A store whose key cannot be opened reads every value as missing
// and fails every write.

#include <playerbase/YpString.h>

#include <cstdint>

class YpPrefStore {
public:
    explicit YpPrefStore(const char* setName);
    virtual ~YpPrefStore();

    virtual int getBool(const YpString& name, int* out, int defaultValue) = 0;
    virtual int setBool(const YpString& name, int value) = 0;
    virtual int getString(const YpString& name, YpString& out, const YpString& defaultValue) = 0;
    virtual int getInt(const YpString& name, int32_t* out, int32_t defaultValue) = 0;
    virtual int setString(const YpString& name, const YpString& value) = 0;
    virtual int setInt(const YpString& name, int32_t value) = 0;

    const YpString& getSetName() const { return setName_; }

private:
    YpString setName_;
};

class YpWin32Prefs : public YpPrefStore {
public:
    static constexpr const char* kKey =
        "HKEY_CURRENT_USER\\SOFTWARE\\NimbraSoftware\\NimbraPlayer\\2.1";

    // A new store on the process's registry store; the engine uses the set
    // name "NimbraPlayer2.1".
    static YpWin32Prefs* create(const char* setName);
    ~YpWin32Prefs() override;

    int getBool(const YpString& name, int* out, int defaultValue) override;
    int setBool(const YpString& name, int value) override;
    int getString(const YpString& name, YpString& out, const YpString& defaultValue) override;
    int getInt(const YpString& name, int32_t* out, int32_t defaultValue) override;
    int setString(const YpString& name, const YpString& value) override;
    int setInt(const YpString& name, int32_t value) override;

    bool isOpen() const { return open_; }

private:
    explicit YpWin32Prefs(const char* setName);
    bool readDWord(const YpString& name, uint32_t* out);
    bool open_;
};
