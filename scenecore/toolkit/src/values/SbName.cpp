/*
 * Interns text so that equal strings share one entry. The SbName constructors pass their text to
 * SbNameEntry::insert(), which looks it up in a hash table and, when it is new, has storeText()
 * copy the characters into long-lived memory. The character tests further down do not touch the
 * table; they classify single bytes for identifiers and base names.
 */
#include <scenecore/SbName.h>
#include <scenecore/SbString.h>

#include <cstring>

namespace {

constexpr int kTableSize = 1999;
constexpr int kChunkSize = 4000;

// Name texts are packed into chunks that are never freed.
struct SbNameChunk {
    char mem[kChunkSize];
    char* curByte;
    int bytesLeft;
    SbNameChunk* next;
};

SbNameChunk* chunk = nullptr;

}  // namespace

// Null and zero are constant initialisers, so names built during static initialisation of other
// code already find a valid empty state; insert() allocates the table on first use.
SbNameEntry** SbNameEntry::nameTable = nullptr;
int SbNameEntry::nameTableSize = 0;

bool SbNameEntry::isEqual(const char* text) const {
    return strcmp(string_, text != nullptr ? text : "") == 0;
}

const char* SbNameEntry::storeText(const char* text, int length) {
    int size = length + 1;
    // Text that needs 4000 bytes or more with its terminator gets a block of its own, so a fresh
    // chunk always has room for what reaches the code below.
    if (size >= kChunkSize) {
        char* own = new char[size];
        memcpy(own, text, static_cast<size_t>(size));
        return own;
    }
    if (chunk == nullptr || chunk->bytesLeft < size) {
        SbNameChunk* fresh = new SbNameChunk;
        fresh->curByte = fresh->mem;
        fresh->bytesLeft = kChunkSize;
        fresh->next = chunk;
        chunk = fresh;
    }
    char* stored = chunk->curByte;
    memcpy(stored, text, static_cast<size_t>(size));
    chunk->curByte += size;
    chunk->bytesLeft -= size;
    return stored;
}

const SbNameEntry* SbNameEntry::insert(const char* text) {
    if (text == nullptr) text = "";
    uint32_t h = SbString::hash(text);
    if (nameTable == nullptr) {
        nameTableSize = kTableSize;
        nameTable = new SbNameEntry*[kTableSize]();
    }
    uint32_t index = h % static_cast<uint32_t>(nameTableSize);
    for (SbNameEntry* e = nameTable[index]; e != nullptr; e = e->next_) {
        if (e->hashValue_ == h && strcmp(e->string_, text) == 0) return e;
    }
    const char* stored = storeText(text, static_cast<int>(strlen(text)));
    SbNameEntry* entry = new SbNameEntry(stored, h, nameTable[index]);
    nameTable[index] = entry;
    return entry;
}

SbName::SbName() : entry_(SbNameEntry::insert("")) {}

SbName::SbName(const char* text) : entry_(SbNameEntry::insert(text)) {}

SbName::SbName(const SbString& text) : entry_(SbNameEntry::insert(text.getString())) {}

int SbName::getLength() const { return static_cast<int>(strlen(entry_->getString())); }

namespace {
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool SbName::isIdentChar(char c) { return isLetter(c) || isDigit(c) || c == '_'; }

bool SbName::isIdentStartChar(char c) { return !isDigit(c) && isIdentChar(c); }

bool SbName::isBaseNameStartChar(char c) { return isIdentStartChar(c); }

bool SbName::isBaseNameChar(char c) {
    if (isLetter(c) || isDigit(c)) return true;
    // Where char is signed, bytes from 0x80 up would be negative and fail the control character
    // test; as unsigned values they are accepted.
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= ' ' || u == 0x7f)  // NUL, control characters and white space
        return false;
    return strchr(".+'\"\\{}", c) == nullptr;
}
