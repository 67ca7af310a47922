#include <basics/QbHashOnString.h>
#include <basics/QbToken.h>

namespace {
QbPtrTo<QbTokenNamespace>& defaultNamespace() {
    static QbPtrTo<QbTokenNamespace> space;
    return space;
}
}  // namespace

QbToken::QbToken(const QbString& text) { init(text, getDefaultNamespace()); }

QbToken::QbToken(const QbString& text, QbTokenNamespace* space) { init(text, space); }

void QbToken::init(const QbString& text, QbTokenNamespace* space) {
    interned = space->intern(text);
}

QbTokenNamespace* QbToken::getDefaultNamespace() {
    return QbTokenNamespace::getOrCreate(defaultNamespace());
}

QbTokenNamespace* QbTokenNamespace::getOrCreate(QbPtrTo<QbTokenNamespace>& holder) {
    if (!holder) holder = new QbTokenNamespace;
    return holder.get();
}

QbTokenNamespace::QbTokenNamespace() : dict(QbHashOnString()) {}

QbTokenNamespace::~QbTokenNamespace() { dict.removeAndDestroyAll(); }

const QbString* QbTokenNamespace::intern(const QbString& text) {
    if (dict.isMember(text)) return dict.get(text);
    auto* copy = new QbString(text(0, text.getLength()));
    dict.insert(text, copy);
    return copy;
}

bool QbTokenNamespace::isMember(const QbString& text) const { return dict.isMember(text); }

bool QbTokenNamespace::isMember(const QbToken& token) const {
    const QbString& text = *static_cast<const QbString*>(token.getIdentity());
    return dict.isMember(text) && dict.get(text) == token.getIdentity();
}

void QbTokenNamespace::removeAll() { dict.removeAndDestroyAll(); }

QbIteratorOn<QbString*>* QbTokenNamespace::createIterator() const { return dict.createIterator(); }
