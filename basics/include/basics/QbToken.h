#pragma once
// Interned names: a token points to the one copy of its text kept by a
// namespace, so tokens compare and copy as pointers. Callback ids and
// command ids are tokens of namespaces of their own.
#include <basics/QbDictionaryOf.h>
#include <basics/QbPtrTo.h>
#include <basics/QbString.h>

class QbTokenNamespace;

class QbToken {
public:
    // Interns the text in the default namespace.
    explicit QbToken(const QbString& text);
    QbToken(const QbString& text, QbTokenNamespace* space);
    QbToken(const QbToken&) = default;
    QbToken& operator=(const QbToken&) = default;

    bool operator==(const QbToken& other) const { return interned == other.interned; }
    bool operator!=(const QbToken& other) const { return interned != other.interned; }
    QbString getString() const { return *interned; }
    // The interned text's address: the token's identity.
    const void* getIdentity() const { return interned; }

    static QbTokenNamespace* getDefaultNamespace();

private:
    friend class QbTokenNamespace;
    void init(const QbString& text, QbTokenNamespace* space);

    const QbString* interned;
};

class QbTokenNamespace {
public:
    QbTokenNamespace();
    QbTokenNamespace(const QbTokenNamespace&) = delete;
    QbTokenNamespace& operator=(const QbTokenNamespace&) = delete;
    ~QbTokenNamespace();

    bool isMember(const QbString& text) const;
    bool isMember(const QbToken& token) const;
    void removeAll();
    // Iterator over the interned strings; the caller deletes it.
    QbIteratorOn<QbString*>* createIterator() const;

    // The namespace held by holder, made on first use.
    static QbTokenNamespace* getOrCreate(QbPtrTo<QbTokenNamespace>& holder);

private:
    friend class QbToken;
    const QbString* intern(const QbString& text);

    QbDictionaryOf<QbString, QbString*> dict;
};
