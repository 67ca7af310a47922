/*
 * Compiles a pattern by recursive descent into a graph of states and searches text by following
 * all paths through it at once, without backtracking. Parse steps pass along a tail, the open exit
 * of the piece built so far, and link the next piece to it. The search keeps the set of states it
 * can be in and renews it for each unit read; a match exists when the final state is in the set.
 * Copies of a finder share the compiled program by reference count.
 */
#include <basics/QbStringFind.h>

#include <locale.h>
#include <wctype.h>
#include <memory>
#include <vector>

namespace {

locale_t unicodeLocale() {
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    return loc;
}
bool isAlnum(uint32_t c) {
    return unicodeLocale() ? iswalnum_l(wint_t(c), unicodeLocale()) : iswalnum(wint_t(c));
}
bool isSpace(uint32_t c) {
    return unicodeLocale() ? iswspace_l(wint_t(c), unicodeLocale()) : iswspace(wint_t(c));
}
bool isDigit(uint32_t c) {
    return unicodeLocale() ? iswdigit_l(wint_t(c), unicodeLocale()) : iswdigit(wint_t(c));
}

// States are owned by the program's nodes vector, so these links are plain pointers and may form
// loops. Consuming states use next1 only; next2 serves epsilon states that branch.
struct Node {
    virtual ~Node() = default;
    virtual bool matches(uint32_t) const { return false; }
    virtual bool isEpsilon() const { return false; }
    uint64_t stamp = 0;  // equals the search's generation while in the current set
    Node* next1 = nullptr;
    Node* next2 = nullptr;
};

// Reads no unit. One without successors is an open exit or, at the end, the accepting state.
struct Epsilon : Node {
    bool isEpsilon() const override { return true; }
};

struct Literal : Node {
    explicit Literal(uint32_t u) : unit(u) {}
    bool matches(uint32_t c) const override { return c == unit; }
    uint32_t unit;
};

// Accepts line ends as well.
struct Any : Node {
    bool matches(uint32_t) const override { return true; }
};

enum class Kind { Word, Space, Digit };
struct Category : Node {
    Category(Kind k, bool neg) : kind(k), negate(neg) {}
    bool matches(uint32_t c) const override {
        bool in = kind == Kind::Word    ? (isAlnum(c) || c == '_')
                  : kind == Kind::Space ? isSpace(c)
                                        : isDigit(c);
        return in != negate;
    }
    Kind kind;
    bool negate;
};

// A set of units as a bitmap over lowest..highest; the first unit of a byte
// is its most significant bit.
struct Class : Node {
    // units must not be empty; parseSet() sees to that. Duplicates only set the same bit again.
    Class(bool neg, const std::vector<uint32_t>& units) : negate(neg) {
        lowest = highest = units[0];
        for (uint32_t u : units) {
            if (u < lowest) lowest = u;
            if (u > highest) highest = u;
        }
        bitmap.assign((highest - lowest) / 8 + 1, 0);
        // With a as the lowest unit, j has offset 9 and sets bit 0x40 of byte 1.
        for (uint32_t u : units) bitmap[(u - lowest) / 8] |= uint8_t(0x80 >> ((u - lowest) % 8));
    }
    bool matches(uint32_t c) const override {
        // A unit outside the range is not in the set, so the answer is what negation makes of
        // that.
        if (c < lowest || c > highest) return negate;
        bool in = bitmap[(c - lowest) / 8] & (0x80 >> ((c - lowest) % 8));
        return in != negate;
    }
    bool negate;
    uint32_t lowest, highest;
    std::vector<uint8_t> bitmap;
};

}  // namespace

// A search writes the stamps and the generation, so finders that share a program must not search
// at the same time.
struct QbRegExProgram {
    uint32_t refCount = 1;
    QbString pattern;
    uint32_t position = 0;
    uint32_t length = 0;
    Node* start = nullptr;
    Node* final = nullptr;
    std::vector<std::unique_ptr<Node>> nodes;
    uint64_t generation = 0;

    // States are allocated one by one, so the returned pointer stays valid when the vector grows.
    template <class T, class... A>
    T* make(A&&... args) {
        nodes.push_back(std::make_unique<T>(std::forward<A>(args)...));
        return static_cast<T*>(nodes.back().get());
    }
    Epsilon* eps(Node* n1 = nullptr, Node* n2 = nullptr) {
        Epsilon* e = make<Epsilon>();
        e->next1 = n1;
        e->next2 = n2;
        return e;
    }
    bool more() const { return position < length; }
    uint32_t peek() const { return pattern.get(position); }

    [[noreturn]] void expected(const char* what) {
        throw QbStringFindRegEx::ErrorExpected{position, QbString(what, QbString::SINGLE_BYTE)};
    }
    [[noreturn]] void unexpected(uint32_t at) {
        throw QbStringFindRegEx::ErrorUnexpected{at, QbString(char16_t(pattern.get(at)), 1)};
    }

    // Each parse step builds a piece whose exit is tail, an epsilon state
    // without successors; a step may replace tail with a new exit.
    Node* alternation(Node*& tail) {
        std::vector<Node*> starts, tails;
        Node* t = tail;
        starts.push_back(concatenation(t));
        tails.push_back(t);
        while (more() && peek() == '|') {
            ++position;
            Node* t2 = eps();
            starts.push_back(concatenation(t2));
            tails.push_back(t2);
        }
        if (starts.size() == 1) {
            tail = t;
            return starts[0];
        }
        Node* exit = eps();
        // Each branch ends in its own open exit; all are led to one common exit, which becomes the
        // new tail.
        for (Node* branchTail : tails) branchTail->next1 = exit;
        tail = exit;
        Node* result = starts.back();
        // Chains two-way branches from the back: a|b|c becomes eps(a, eps(b, c)).
        for (size_t i = starts.size() - 1; i-- > 0;) result = eps(starts[i], result);
        return result;
    }

    static bool endsConcatenation(uint32_t c) {
        return c == '|' || c == '+' || c == '*' || c == '?' || c == ')';
    }

    Node* concatenation(Node*& tail) {
        Node* first = factor(tail);
        while (more() && !endsConcatenation(peek())) {
            Node* t2 = eps();
            Node* rest = factor(t2);
            // Leads the exit of the piece so far into the next factor, whose own exit is then the
            // open one.
            tail->next1 = rest;
            tail = t2;
        }
        return first;
    }

    Node* factor(Node*& tail) {
        Node* head = atom(tail);
        if (!more()) return head;
        Node* t = tail;
        switch (peek()) {
            // The old exit leads back to head or on to the new exit e, and the returned entry can
            // go straight to e, which allows zero passes.
            case '*': {
                ++position;
                Node* e = eps();
                t->next1 = head;
                t->next2 = e;
                tail = e;
                return eps(head, e);
            }
            // Has the same loop as the star, but head is the entry, so it must be passed at least
            // once.
            case '+': {
                ++position;
                Node* e = eps();
                t->next1 = head;
                t->next2 = e;
                tail = e;
                return head;
            }
            // The entry can go past head directly to its exit, so tail stays as it is.
            case '?': ++position; return eps(head, t);
            default: return head;
        }
    }

    Node* consuming(Node* n, Node* tail) {
        n->next1 = tail;
        return n;
    }

    Node* atom(Node*& tail) {
        // At the end of the pattern an empty piece is built, so an empty pattern and the second
        // branch of "a|" match empty text.
        if (!more()) return eps(tail);
        uint32_t c = peek();
        switch (c) {
            case '(': {
                ++position;
                Node* group = alternation(tail);
                // The group's parser stops at the first unit it can't use; anything but the
                // closing parenthesis is an error at that position.
                if (!more() || peek() != ')') expected(")");
                ++position;
                return group;
            }
            case '[': {
                ++position;
                Node* set = parseSet();
                ++position;  // the "]"
                return consuming(set, tail);
            }
            case '.': ++position; return consuming(make<Any>(), tail);
            case '\\': {
                // A backslash at the very end has nothing to escape and is reported at its own
                // position.
                if (position + 1 >= length) unexpected(position);
                ++position;
                uint32_t e = peek();
                ++position;
                return consuming(escape(e), tail);
            }
            case '|':
            case '+':
            case '*':
            case '?':
            // These signs have nothing before them to act on here. unexpected() throws, so control
            // does not run on into the default case.
            case ')': unexpected(position);
            default: ++position; return consuming(make<Literal>(c), tail);
        }
    }

    Node* escape(uint32_t e) {
        switch (e) {
            case 'n': return make<Literal>(10);
            case 'r': return make<Literal>(13);
            case 't': return make<Literal>(9);
            case 'f': return make<Literal>(12);
            case 'b': return make<Literal>(8);
            case 'w': return make<Category>(Kind::Word, false);
            case 'W': return make<Category>(Kind::Word, true);
            case 's': return make<Category>(Kind::Space, false);
            case 'S': return make<Category>(Kind::Space, true);
            case 'd': return make<Category>(Kind::Digit, false);
            case 'D': return make<Category>(Kind::Digit, true);
            // Other units stand for themselves, which is how a sign such as * or . is matched
            // literally.
            default: return make<Literal>(e);
        }
    }

    // After "["; leaves the position on the closing "]".
    Node* parseSet() {
        bool negate = false;
        std::vector<uint32_t> units;
        if (more() && peek() == '^') negate = true, ++position;
        // Directly after the opening, "]" is a member and not the end, so a set that closes has at
        // least one unit.
        if (more() && peek() == ']') units.push_back(']'), ++position;
        if (more() && peek() == '-') units.push_back('-'), ++position;
        bool afterUnit = false;
        while (more() && peek() != ']') {
            uint32_t c = peek();
            // A "-" makes a range only between two units. In [a-] it is a member, and in [a-c-e]
            // the second one is too, because afterUnit is cleared after a range. A backslash has
            // no special meaning inside a set.
            if (c == '-' && afterUnit && position + 1 < length &&
                pattern.get(position + 1) != ']') {
                uint32_t lo = units.back(), hi = pattern.get(position + 1);
                // Bounds may come in either order, so [z-a] equals [a-z].
                if (lo > hi) std::swap(lo, hi);
                for (uint32_t u = lo; u <= hi; ++u) units.push_back(u);
                position += 2;
                afterUnit = false;
                continue;
            }
            units.push_back(c);
            afterUnit = true;
            ++position;
        }
        if (!more()) expected("]");
        return make<Class>(negate, units);
    }

    void compile() {
        Node* tail = eps();
        start = alternation(tail);
        final = tail;  // the last exit accepts
    }

    // Adds n and every state reachable from it without consuming a unit.
    void addClosure(Node* n, std::vector<Node*>& set) {
        std::vector<Node*> todo{n};
        while (!todo.empty()) {
            Node* s = todo.back();
            todo.pop_back();
            // The stamp keeps a state from entering the set twice and ends the walk on loops of
            // epsilon states, as in (a*)*.
            if (!s || s->stamp == generation) continue;
            s->stamp = generation;
            // Branching states are replaced by what they lead to; the set holds consuming states
            // and the final one.
            if (s->isEpsilon() && (s->next1 || s->next2)) {
                todo.push_back(s->next2);
                todo.push_back(s->next1);
            } else {
                set.push_back(s);
            }
        }
    }

    // Tries each start in turn, so the leftmost match wins. For ab* in xabb, start 0 fails; start
    // 1 matches after one unit, and with longest set goes on to length 3. The result arguments are
    // untouched on failure, and from >= to finds nothing, even for a pattern that matches empty
    // text.
    bool search(const QbString& text, uint32_t from, uint32_t to, bool longest,
                uint32_t& matchStart, uint32_t& matchLength) {
        std::vector<Node*> current, next;
        for (uint32_t s = from; s < to; ++s) {
            current.clear();
            // Raised before each new set, which empties the old one in a single step without
            // visiting the states.
            ++generation;
            addClosure(start, current);
            // The final state is reachable before a unit is read, so an empty match is possible
            // here.
            bool found = final->stamp == generation;
            uint32_t foundLength = 0;
            for (uint32_t i = s; i < to && !current.empty();) {
                uint32_t c = text.get(i);
                next.clear();
                // The stamps now belong to the next set; the current one lives on in its vector
                // only.
                ++generation;
                for (Node* n : current)
                    if (n->matches(c)) addClosure(n->next1, next);
                current.swap(next);
                ++i;
                // Later hits overwrite the length, so the longest one remains when the set runs
                // empty or the range ends.
                if (final->stamp == generation) {
                    foundLength = i - s;
                    found = true;
                    if (!longest) break;
                }
            }
            if (found) {
                matchStart = s;
                matchLength = foundLength;
                return true;
            }
        }
        return false;
    }
};

QbStringFindRegEx::QbStringFindRegEx(const QbString& pattern) : program(new QbRegExProgram) {
    program->pattern = pattern;
    program->length = pattern.getLength();
    try {
        program->compile();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the program is
        // freed here.
        delete program;
        throw;
    }
}

QbStringFindRegEx::QbStringFindRegEx(const QbStringFindRegEx& other)
    : program(other.program), findLongest(other.findLongest) {
    ++program->refCount;
}

QbStringFindRegEx& QbStringFindRegEx::operator=(const QbStringFindRegEx& other) {
    if (program != other.program) {
        // Assigning between finders that share a program skips this and copies just the
        // findLongest setting.
        ++other.program->refCount;
        release();
        program = other.program;
    }
    findLongest = other.findLongest;
    return *this;
}

QbStringFindRegEx::~QbStringFindRegEx() { release(); }

void QbStringFindRegEx::release() {
    if (--program->refCount == 0) delete program;
}

bool QbStringFindRegEx::find(uint32_t& position, uint32_t& length, const QbString& text,
                             uint32_t from) {
    return find(text, from, text.getLength(), position, length);
}

bool QbStringFindRegEx::find(const QbString& text, uint32_t from, uint32_t to, uint32_t& position,
                             uint32_t& length) {
    // An end past the text is cut back, so the search never reads beyond the last unit.
    if (to > text.getLength()) to = text.getLength();
    return program->search(text, from, to, findLongest, position, length);
}
