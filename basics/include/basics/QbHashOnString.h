#pragma once
// Hashers of the library: strings by their code units, tokens by identity.
#include <basics/QbHashOn.h>
#include <basics/QbString.h>
#include <basics/QbToken.h>

class QbHashOnString : public QbHashOn<QbString> {
public:
    uint32_t operator()(const QbString& s) const override;
    bool areEqual(const QbString& a, const QbString& b) const override { return a == b; }
    QbHashOn<QbString>* copy() const override { return new QbHashOnString; }
};

class QbHashOnToken : public QbHashOn<QbToken> {
public:
    uint32_t operator()(const QbToken& t) const override {
        return qbHashPointer(t.getIdentity(), 2);
    }
    bool areEqual(const QbToken& a, const QbToken& b) const override { return a == b; }
    QbHashOn<QbToken>* copy() const override { return new QbHashOnToken; }
};
