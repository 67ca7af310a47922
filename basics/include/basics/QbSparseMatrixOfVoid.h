#pragma once
// Untyped pointer values at (column, row) positions, keeping only occupied
// cells, with one 32-bit information word per occupied row and column. Cells
// and headers are linked in sorted circular lists in both directions.
#include <basics/QbCollectionOf.h>

class QbSparseMatrixOfVoid : public QbCollectionOf<void*> {
public:
    struct Node {
        int32_t x;
        int32_t y;
        void* value;  // the information word in a row or column header
        Node* right;
        Node* left;
        Node* down;
        Node* up;
    };

    QbSparseMatrixOfVoid();
    QbSparseMatrixOfVoid(const QbSparseMatrixOfVoid& other);
    QbSparseMatrixOfVoid& operator=(const QbSparseMatrixOfVoid& other);
    ~QbSparseMatrixOfVoid() override;

    void* get(int32_t x, int32_t y) const;
    // Returns the previous value; a null value removes the cell.
    void* set(int32_t x, int32_t y, void* value);
    uint32_t getRowInfo(int32_t y) const;
    uint32_t getColumnInfo(int32_t x) const;
    void setRowInfo(int32_t y, uint32_t word);
    void setColumnInfo(int32_t x, uint32_t word);
    int32_t getWidth() const;
    int32_t getHeight() const;

    uint32_t getSize() const override { return count; }
    void removeAll() override;
    QbIteratorOn<void*>* createIterator() const override;

    // For the iterators: header of a row or column, null when it has no cell.
    Node* getAnchor() const { return anchor; }
    Node* findRowHeader(int32_t y) const;
    Node* findColumnHeader(int32_t x) const;

private:
    Node* findCell(int32_t x, int32_t y) const;
    Node* headerFor(bool row, int32_t at);
    void unlinkCell(Node* cell);

    Node* anchor;
    uint32_t count = 0;
};

class QbIteratorOnSparseMatrixOfVoid : public QbIteratorOn<void*> {
public:
    explicit QbIteratorOnSparseMatrixOfVoid(const QbSparseMatrixOfVoid& m) : matrix(&m) { reset(); }
    void reset() override;
    bool isDone() const override { return rowHeader == matrix->getAnchor(); }
    bool next() override;
    void*& get() const override { return current->value; }
    int32_t getX() const { return current->x; }
    int32_t getColumn() const { return getX(); }
    int32_t getY() const { return current->y; }
    int32_t getRow() const { return getY(); }
    const QbCollectionOf<void*>* getCollection() const override { return matrix; }
    const QbSparseMatrixOfVoid* getSparseMatrix() const { return matrix; }

private:
    const QbSparseMatrixOfVoid* matrix;
    QbSparseMatrixOfVoid::Node* current = nullptr;
    QbSparseMatrixOfVoid::Node* rowHeader = nullptr;
};

// Walks one row (or, with column true, one column) in ascending order.
class QbIteratorOnLineOfSparseMatrixOfVoid : public QbIteratorOn<void*> {
public:
    void reset() override;
    bool isDone() const override { return current == header; }
    bool next() override;
    void*& get() const override { return current->value; }
    const QbCollectionOf<void*>* getCollection() const override { return matrix; }
    const QbSparseMatrixOfVoid* getSparseMatrix() const { return matrix; }

protected:
    QbIteratorOnLineOfSparseMatrixOfVoid(const QbSparseMatrixOfVoid& m, int32_t n, bool col)
        : line(n), matrix(&m), column(col) {
        reset();
    }
    // Highest coordinate along the line plus 1, 0 when empty.
    int32_t extent() const;

    int32_t line;
    const QbSparseMatrixOfVoid* matrix;
    QbSparseMatrixOfVoid::Node* current = nullptr;
    QbSparseMatrixOfVoid::Node* header = nullptr;
    bool column;
};

class QbIteratorOnRowOfSparseMatrixOfVoid : public QbIteratorOnLineOfSparseMatrixOfVoid {
public:
    QbIteratorOnRowOfSparseMatrixOfVoid(const QbSparseMatrixOfVoid& m, int32_t row)
        : QbIteratorOnLineOfSparseMatrixOfVoid(m, row, false) {}
    int32_t getX() const { return current->x; }
    int32_t getColumn() const { return getX(); }
    int32_t getWidth() const { return extent(); }
};

class QbIteratorOnColumnOfSparseMatrixOfVoid : public QbIteratorOnLineOfSparseMatrixOfVoid {
public:
    QbIteratorOnColumnOfSparseMatrixOfVoid(const QbSparseMatrixOfVoid& m, int32_t col)
        : QbIteratorOnLineOfSparseMatrixOfVoid(m, col, true) {}
    int32_t getY() const { return current->y; }
    int32_t getRow() const { return getY(); }
    int32_t getHeight() const { return extent(); }
};
