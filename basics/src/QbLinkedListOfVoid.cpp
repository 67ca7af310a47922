#include <basics/QbLinkedListOfVoid.h>

#include <cassert>
#include <stdexcept>
#include <utility>

namespace {
using Link = QbLinkedListOfVoid::Link;

// Copies the values of src into a new chain; returns its first link.
Link* copyChain(const Link* src, Link*& last) {
    Link* first = nullptr;
    last = nullptr;
    for (; src; src = src->next) {
        Link* l = new Link{src->value, nullptr, last};
        if (last)
            last->next = l;
        else
            first = l;
        last = l;
    }
    return first;
}

void freeChain(Link* l) {
    while (l) {
        Link* n = l->next;
        delete l;
        l = n;
    }
}
}  // namespace

QbLinkedListOfVoid::QbLinkedListOfVoid(const QbLinkedListOfVoid& other) {
    head = copyChain(other.head, tail);
    count = other.count;
}

QbLinkedListOfVoid::QbLinkedListOfVoid(QbLinkedListOfVoid&& other) noexcept
    : head(other.head),
      tail(other.tail),
      count(other.count),
      cachedPosition(other.cachedPosition),
      cachedLink(other.cachedLink) {
    other.head = other.tail = nullptr;
    other.count = 0;
    other.clearCache();
}

QbLinkedListOfVoid& QbLinkedListOfVoid::operator=(const QbLinkedListOfVoid& other) {
    if (this != &other) {
        removeAll();
        head = copyChain(other.head, tail);
        count = other.count;
    }
    return *this;
}

QbLinkedListOfVoid::~QbLinkedListOfVoid() { freeChain(head); }

Link* QbLinkedListOfVoid::getLink(uint32_t index) const {
    assert(index < count);
    if (index == cachedPosition) return cachedLink;
    Link* l;
    if (index == count - 1) {
        l = tail;
    } else if (index == 0) {
        l = head;
    } else {
        uint32_t fromHead = index;
        uint32_t fromTail = count - 1 - index;
        Link* start;
        uint32_t pos;
        if (cachedPosition != noPosition) {
            uint32_t fromCache =
                cachedPosition > index ? cachedPosition - index : index - cachedPosition;
            if (fromCache < fromHead && fromCache < fromTail)
                start = cachedLink, pos = cachedPosition;
            else if (fromTail < fromHead)
                start = tail, pos = count - 1;
            else
                start = head, pos = 0;
        } else if (index < count / 2) {
            start = head, pos = 0;
        } else {
            start = tail, pos = count - 1;
        }
        for (; pos < index; ++pos) start = start->next;
        for (; pos > index; --pos) start = start->prev;
        l = start;
    }
    cachedPosition = index;
    cachedLink = l;
    return l;
}

void QbLinkedListOfVoid::incrementCount(uint32_t from, uint32_t to) {
    uint32_t n = to - from;
    if (n > UINT32_MAX - count) throw std::length_error("QbLinkedListOfVoid too long");
    count += n;
    if (cachedPosition != noPosition && cachedPosition >= from) cachedPosition += n;
}

void QbLinkedListOfVoid::decrementCount(uint32_t from, uint32_t to) {
    count -= to - from;
    if (cachedPosition == noPosition || cachedPosition < from) return;
    if (cachedPosition < to)
        clearCache();
    else
        cachedPosition -= to - from;
}

void QbLinkedListOfVoid::spliceIn(uint32_t index, Link* first, Link* last, uint32_t n) {
    assert(index <= count);
    if (count == 0) {
        head = first;
        tail = last;
        count = n;
        clearCache();
        return;
    }
    if (index == count) {
        first->prev = tail;
        tail->next = first;
        tail = last;
    } else {
        Link* at = getLink(index);
        first->prev = at->prev;
        last->next = at;
        if (at->prev)
            at->prev->next = first;
        else
            head = first;
        at->prev = last;
    }
    incrementCount(index, index + n);
}

void QbLinkedListOfVoid::insert(uint32_t index, void* element) {
    Link* l = new Link{element, nullptr, nullptr};
    spliceIn(index, l, l, 1);
}

void QbLinkedListOfVoid::insert(uint32_t index, const QbLinkedListOfVoid& other) {
    assert(&other != this);
    if (other.count == 0) return;
    Link* last;
    Link* first = copyChain(other.head, last);
    spliceIn(index, first, last, other.count);
}

void QbLinkedListOfVoid::adoptingInsert(uint32_t index, QbLinkedListOfVoid& other) {
    assert(&other != this);
    if (other.count == 0) return;
    if (count == 0) {
        head = other.head;
        tail = other.tail;
        count = other.count;
        cachedPosition = other.cachedPosition;
        cachedLink = other.cachedLink;
    } else {
        spliceIn(index, other.head, other.tail, other.count);
    }
    other.head = other.tail = nullptr;
    other.count = 0;
    other.clearCache();
}

void* QbLinkedListOfVoid::replace(uint32_t index, void* element) {
    Link* l = getLink(index);
    void* old = l->value;
    l->value = element;
    return old;
}

bool QbLinkedListOfVoid::find(const void* element, uint32_t& index) const {
    index = 0;
    for (Link* l = head; l; l = l->next, ++index)
        if (l->value == element) return true;
    return false;
}

void* QbLinkedListOfVoid::remove(uint32_t index) {
    QbLinkedListOfVoid removed = remove(index, 1);
    return removed.head->value;
}

QbLinkedListOfVoid QbLinkedListOfVoid::remove(uint32_t index, uint32_t n) {
    QbLinkedListOfVoid removed;
    if (n == 0) return removed;
    assert(index < count && n <= count - index);
    Link* first = getLink(index);
    Link* last = getLink(index + n - 1);
    if (first->prev)
        first->prev->next = last->next;
    else
        head = last->next;
    if (last->next)
        last->next->prev = first->prev;
    else
        tail = first->prev;
    first->prev = nullptr;
    last->next = nullptr;
    decrementCount(index, index + n);
    removed.head = first;
    removed.tail = last;
    removed.count = n;
    return removed;
}

void QbLinkedListOfVoid::removeAll() {
    freeChain(head);
    head = tail = nullptr;
    count = 0;
    clearCache();
}

void QbLinkedListOfVoid::swap(uint32_t first, uint32_t second) {
    Link* a = getLink(first);
    Link* b = getLink(second);
    std::swap(a->value, b->value);
}

QbIteratorOn<void*>* QbLinkedListOfVoid::createIterator() const {
    return new QbIteratorOnLinkedListOfVoid(*this);
}

bool QbIteratorOnLinkedListOfVoid::next() {
    if (!current) return false;
    current = current->next;
    return current != nullptr;
}

bool QbIteratorOnLinkedListOfVoid::previous() {
    if (!current) return false;
    current = current->prev;
    return current != nullptr;
}

uint32_t QbIteratorOnLinkedListOfVoid::getIndex() const {
    if (!current) return QbLinkedListOfVoid::noPosition;
    uint32_t i = 0;
    for (auto* l = list->getHead(); l != current; l = l->next) ++i;
    return i;
}
