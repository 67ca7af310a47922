/*
 * Keeps void pointers at non-negative (x, y) positions as nodes threaded on two circular doubly
 * linked lists, one for the row and one for the column, each sorted by coordinate. A node with -1
 * in one coordinate heads a line, and the anchor with -1 in both heads the lists of headers. A
 * header exists only while its line has a cell; set() and unlinkCell() keep that rule, and the
 * size queries and iterators rely on it.
 */
#include <basics/QbSparseMatrixOfVoid.h>

using Node = QbSparseMatrixOfVoid::Node;

namespace {
// A new node is its own neighbour on both lists, so linking and unlinking need no null tests.
Node* newNode(int32_t x, int32_t y, void* value) {
    Node* n = new Node{x, y, value, nullptr, nullptr, nullptr, nullptr};
    n->right = n->left = n->down = n->up = n;
    return n;
}

// Along a row list (right) or a column list (down) from its header: the
// first node whose coordinate is not below at, or the header itself.
Node* seek(Node* header, bool alongRow, int32_t at) {
    Node* n = alongRow ? header->right : header->down;
    while (n != header && (alongRow ? n->x : n->y) < at) n = alongRow ? n->right : n->down;
    return n;
}

// Placing n before the result of seek() keeps the list sorted; before the header means at the end.
void linkBefore(Node* before, Node* n, bool alongRow) {
    if (alongRow) {
        n->right = before;
        n->left = before->left;
        before->left->right = n;
        before->left = n;
    } else {
        n->down = before;
        n->up = before->up;
        before->up->down = n;
        before->up = n;
    }
}

// n keeps its own pointers and stays allocated, so it can be taken off its other list and then
// deleted.
void unlink(Node* n, bool alongRow) {
    if (alongRow) {
        n->left->right = n->right;
        n->right->left = n->left;
    } else {
        n->up->down = n->down;
        n->down->up = n->up;
    }
}
}  // namespace

QbSparseMatrixOfVoid::QbSparseMatrixOfVoid() : anchor(newNode(-1, -1, nullptr)) {}

QbSparseMatrixOfVoid::QbSparseMatrixOfVoid(const QbSparseMatrixOfVoid& other)
    : QbSparseMatrixOfVoid() {
    *this = other;
}

QbSparseMatrixOfVoid& QbSparseMatrixOfVoid::operator=(const QbSparseMatrixOfVoid& other) {
    if (this == &other) return *this;
    removeAll();
    for (QbIteratorOnSparseMatrixOfVoid it(other); !it.isDone(); it.next())
        set(it.getX(), it.getY(), it.get());
    return *this;
}

QbSparseMatrixOfVoid::~QbSparseMatrixOfVoid() {
    removeAll();
    delete anchor;
}

Node* QbSparseMatrixOfVoid::findRowHeader(int32_t y) const {
    Node* h = seek(anchor, false, y);
    // seek() may stop at a later row or come round to the anchor; neither is row y.
    return h != anchor && h->y == y ? h : nullptr;
}

Node* QbSparseMatrixOfVoid::findColumnHeader(int32_t x) const {
    Node* h = seek(anchor, true, x);
    return h != anchor && h->x == x ? h : nullptr;
}

Node* QbSparseMatrixOfVoid::findCell(int32_t x, int32_t y) const {
    if (x < 0 || y < 0) return nullptr;  // -1 marks the headers
    // A cell is on both lists, so either route finds it: (2, 5) goes down column 2, (5, 2) along
    // row 2.
    if (x <= y) {
        Node* col = findColumnHeader(x);
        if (!col) return nullptr;
        Node* c = seek(col, false, y);
        return c != col && c->y == y ? c : nullptr;
    }
    Node* row = findRowHeader(y);
    if (!row) return nullptr;
    Node* c = seek(row, true, x);
    return c != row && c->x == x ? c : nullptr;
}

void* QbSparseMatrixOfVoid::get(int32_t x, int32_t y) const {
    Node* c = findCell(x, y);
    return c ? c->value : nullptr;
}

Node* QbSparseMatrixOfVoid::headerFor(bool row, int32_t at) {
    if (Node* h = row ? findRowHeader(at) : findColumnHeader(at)) return h;
    // Row headers sit in the anchor's column list, column headers in its row list.
    Node* h = row ? newNode(-1, at, nullptr) : newNode(at, -1, nullptr);
    linkBefore(seek(anchor, !row, at), h, !row);
    return h;
}

// Returns the value that was replaced, or null if there was none; a null value deletes the cell.
void* QbSparseMatrixOfVoid::set(int32_t x, int32_t y, void* value) {
    Node* cell = findCell(x, y);
    if (cell) {
        void* old = cell->value;
        if (value)
            cell->value = value;
        else
            unlinkCell(cell);
        return old;
    }
    // Checked before headerFor(), which would otherwise leave a header without cells.
    if (!value || x < 0 || y < 0) return nullptr;
    Node* row = headerFor(true, y);
    Node* col = headerFor(false, x);
    cell = newNode(x, y, value);
    linkBefore(seek(row, true, x), cell, true);
    linkBefore(seek(col, false, y), cell, false);
    ++count;
    return nullptr;
}

void QbSparseMatrixOfVoid::unlinkCell(Node* cell) {
    // Both headers are looked up first, while the cell's links still lead to them.
    Node* col = cell->up;
    while (col->y != -1) col = col->up;
    Node* row = cell->left;
    while (row->x != -1) row = row->left;
    unlink(cell, true);
    unlink(cell, false);
    delete cell;
    --count;
    // A line that lost its last cell gives up its header, and the info word goes with it.
    if (col->down == col) {
        unlink(col, true);
        delete col;
    }
    if (row->right == row) {
        unlink(row, false);
        delete row;
    }
}

uint32_t QbSparseMatrixOfVoid::getRowInfo(int32_t y) const {
    Node* h = findRowHeader(y);
    return h ? uint32_t(reinterpret_cast<uintptr_t>(h->value)) : 0;
}

uint32_t QbSparseMatrixOfVoid::getColumnInfo(int32_t x) const {
    Node* h = findColumnHeader(x);
    return h ? uint32_t(reinterpret_cast<uintptr_t>(h->value)) : 0;
}

// Ignored for a row without cells: the word lives in the header's value slot, which such a row
// lacks.
void QbSparseMatrixOfVoid::setRowInfo(int32_t y, uint32_t word) {
    if (Node* h = findRowHeader(y)) h->value = reinterpret_cast<void*>(uintptr_t(word));
}

void QbSparseMatrixOfVoid::setColumnInfo(int32_t x, uint32_t word) {
    if (Node* h = findColumnHeader(x)) h->value = reinterpret_cast<void*>(uintptr_t(word));
}

// The anchor's left neighbour is the highest column: with columns 0 and 4 in use the width is 5.
int32_t QbSparseMatrixOfVoid::getWidth() const {
    return anchor->left == anchor ? 0 : anchor->left->x + 1;
}

int32_t QbSparseMatrixOfVoid::getHeight() const {
    return anchor->up == anchor ? 0 : anchor->up->y + 1;
}

// Cells are freed by way of the rows, once each. The second loop follows header links alone,
// because the columns' down links already point at freed nodes.
void QbSparseMatrixOfVoid::removeAll() {
    for (Node* row = anchor->down; row != anchor;) {
        for (Node* c = row->right; c != row;) {
            Node* n = c->right;
            delete c;
            c = n;
        }
        Node* next = row->down;
        delete row;
        row = next;
    }
    for (Node* col = anchor->right; col != anchor;) {
        Node* next = col->right;
        delete col;
        col = next;
    }
    anchor->right = anchor->left = anchor->down = anchor->up = anchor;
    count = 0;
}

QbIteratorOn<void*>* QbSparseMatrixOfVoid::createIterator() const {
    return new QbIteratorOnSparseMatrixOfVoid(*this);
}

void QbIteratorOnSparseMatrixOfVoid::reset() {
    rowHeader = matrix->getAnchor()->down;
    current = rowHeader->right;
}

bool QbIteratorOnSparseMatrixOfVoid::next() {
    if (isDone()) return false;
    current = current->right;
    if (current == rowHeader) {
        // Past the last row, rowHeader is the anchor and current a column header, not a cell.
        rowHeader = rowHeader->down;
        current = rowHeader->right;
    }
    return !isDone();
}

void QbIteratorOnLineOfSparseMatrixOfVoid::reset() {
    header = column ? matrix->findColumnHeader(line) : matrix->findRowHeader(line);
    current = header ? (column ? header->down : header->right) : nullptr;
}

bool QbIteratorOnLineOfSparseMatrixOfVoid::next() {
    if (isDone()) return false;
    current = column ? current->down : current->right;
    return !isDone();
}

// Counts up to the last cell of this line: a row with cells at x 1 and 6 gives 7.
int32_t QbIteratorOnLineOfSparseMatrixOfVoid::extent() const {
    if (!header) return 0;
    return column ? header->up->y + 1 : header->left->x + 1;
}
