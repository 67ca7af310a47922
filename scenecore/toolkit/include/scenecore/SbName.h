#pragma once
// Interned names: equal texts share one entry of a process-wide table, so
// names compare and hash by pointer. Type, field and DEF names are SbNames.

#include <cstdint>

class SbString;

class SbNameEntry {
public:
    // The entry for text, created on first use. Entries live until exit.
    static const SbNameEntry* insert(const char* text);

    bool isEmpty() const { return string_[0] == '\0'; }
    bool isEqual(const char* text) const;
    const char* getString() const { return string_; }
    uint32_t getHash() const { return hashValue_; }

private:
    SbNameEntry(const char* text, uint32_t hash, SbNameEntry* next)
        : string_(text), hashValue_(hash), next_(next) {}

    static const char* storeText(const char* text, int length);

    static SbNameEntry** nameTable;
    static int nameTableSize;

    const char* string_;
    uint32_t hashValue_;
    SbNameEntry* next_;
};

class SbName {
public:
    SbName();
    SbName(const char* text);
    SbName(const SbString& text);
    SbName(const SbName& other) = default;
    SbName& operator=(const SbName& other) = default;

    const char* getString() const { return entry_->getString(); }
    int getLength() const;
    bool operator!() const { return entry_->isEmpty(); }

    // Character classes of identifiers and of object names.
    static bool isIdentStartChar(char c);
    static bool isIdentChar(char c);
    static bool isBaseNameStartChar(char c);
    static bool isBaseNameChar(char c);

    friend bool operator==(const SbName& a, const SbName& b) { return a.entry_ == b.entry_; }
    friend bool operator!=(const SbName& a, const SbName& b) { return a.entry_ != b.entry_; }
    friend bool operator==(const SbName& a, const char* b) { return a.entry_->isEqual(b); }
    friend bool operator!=(const SbName& a, const char* b) { return !a.entry_->isEqual(b); }
    friend bool operator==(const char* a, const SbName& b) { return b.entry_->isEqual(a); }
    friend bool operator!=(const char* a, const SbName& b) { return !b.entry_->isEqual(a); }

private:
    const SbNameEntry* entry_;
};
