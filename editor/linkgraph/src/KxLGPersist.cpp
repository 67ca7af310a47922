// What the wiring view keeps in the project file: expand flags and the
// order of each group's rows. Everything else is rebuilt by layout.

#include <framework/KxElement.h>
#include <framework/KxElementId.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>

#include <cctype>
#include <cstdint>
#include <string>

namespace {
// Row lists have stored their flag since version 8, their count since 10
// and element numbers (not the older pairs) since 15.
constexpr int kRowListFlagVersion = 8;
constexpr int kRowListCountVersion = 10;
constexpr int kRowListIdVersion = 15;
// Sequences stored their flag from version 2, the moments flag from 3.
constexpr int kSequenceFlagVersion = 2;
constexpr int kSequenceMomentsVersion = 3;

std::string persistText(const QbString& token) {
    return std::string(static_cast<const char*>(QbCharString(token)));
}

// An optional sign and decimal digits, ending at the first other
// character; no digits reads as 0. Saturates instead of overflowing.
long long persistValue(const QbString& token) {
    const std::string text = persistText(token);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    constexpr long long kLimit = INT64_MAX / 10 - 9;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i)
        if (value < kLimit) value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

// Ids are written as unsigned decimals; a token of any other form is not
// part of the list.
bool persistIsNumber(const QbString& token) {
    const std::string text = persistText(token);
    if (text.empty()) return false;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    return true;
}

bool persistFlag(QbString& text, bool& flag) {
    QbString token;
    if (!KxElement::getToken(text, token, 0)) return false;
    flag = persistValue(token) == 1;
    return true;
}

QbString persistToken(unsigned long long value) {
    return QbString((" " + std::to_string(value)).c_str());
}

QbString persistToken(bool flag) { return QbString(flag ? " 1" : " 0"); }
}  // namespace

void KxLGAssetRow::write(QbString& out) { out += persistToken(isExpanded()); }

bool KxLGAssetRow::read(QbString& text, int) {
    bool flag = false;
    const bool ok = persistFlag(text, flag);
    setExpanded(flag);
    return ok;
}

// Effect rows keep nothing: the name alone stands for them.
void KxLGRow::write(QbString&) {}

bool KxLGRow::read(QbString&, int) { return true; }

void KxLGRowList::write(QbString& out) {
    out += persistToken(isExpanded());
    out += persistToken(static_cast<unsigned long long>(members.size()));
    for (KxSelectableElement* member : members)
        out += persistToken(static_cast<unsigned long long>(member->getId()->getIdNum()));
}

bool KxLGRowList::read(QbString& text, int fileVersion) {
    if (fileVersion < kRowListFlagVersion) return true;
    savedIds.clear();
    bool flag = false;
    if (!persistFlag(text, flag)) return false;
    setExpanded(flag);
    if (fileVersion < kRowListCountVersion) return true;
    QbString token;
    if (!KxElement::getToken(text, token, 0)) return false;
    // The count is written unsigned: "-1" stands for the largest one.
    const auto count = static_cast<uint32_t>(persistValue(token));
    if (fileVersion < kRowListIdVersion) {
        for (uint64_t i = 0; i < 2ULL * count; ++i)
            if (!KxElement::getToken(text, token, 0)) return false;
        return true;
    }
    // The count only bounds the ids; what is kept is what the record holds,
    // so a count larger than the record costs nothing and eats no later
    // container's tokens.
    for (uint32_t i = 0; i < count; ++i) {
        if (!KxElement::getToken(text, token, 0)) break;
        if (!persistIsNumber(token)) {
            KxElement::putBackToken(text, token, 0);
            break;
        }
        savedIds.push_back(static_cast<uint32_t>(persistValue(token)));
    }
    return true;
}

void KxLGSequence::write(QbString& out) {
    out += persistToken(isExpanded());
    out += persistToken(areMomentsExpanded());
}

bool KxLGSequence::read(QbString& text, int fileVersion) {
    if (fileVersion < kSequenceFlagVersion) return true;
    bool flag = false;
    const bool ok = persistFlag(text, flag);
    setExpanded(flag);
    if (!ok || fileVersion < kSequenceMomentsVersion) return ok;
    if (!persistFlag(text, flag)) return false;
    setMomentsExpanded(flag);
    return true;
}
