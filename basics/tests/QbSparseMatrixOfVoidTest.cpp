/*
 * Tests a sparse matrix of pointers addressed by column, then row. Setting a non-null value
 * creates or replaces a cell and setting null removes it, and the extent follows the cells
 * present. Rows and columns also carry an information word, which lasts as long as they have a
 * cell.
 */
#include <basics/QbSparseMatrixOfVoid.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestHelpers.h"

namespace {

std::string walk(QbIteratorOn<void*>& it) {
    std::string s;
    for (; !it.isDone(); it.next()) s += char(reinterpret_cast<intptr_t>(it.get()));
    return s;
}

TEST(QbSparseMatrixOfVoidTest, CellsAndExtent) {
    QbSparseMatrixOfVoid m;
    // set returns the value it replaces, null for a new cell. Width and height are the highest
    // coordinate plus one: 3 + 1 = 4 and 7 + 1 = 8.
    EXPECT_EQ(m.set(3, 7, p('a')), nullptr);
    EXPECT_EQ(m.getWidth(), 4);
    EXPECT_EQ(m.getHeight(), 8);
    EXPECT_EQ(m.getSize(), 1u);
    EXPECT_EQ(m.get(3, 7), p('a'));
    EXPECT_EQ(m.get(7, 3), nullptr);
    EXPECT_EQ(m.set(3, 7, p('b')), p('a'));
    EXPECT_EQ(m.set(3, 7, nullptr), p('b'));
    EXPECT_EQ(m.getWidth(), 0);
    EXPECT_EQ(m.getHeight(), 0);
    EXPECT_EQ(m.getSize(), 0u);
    // A negative coordinate stores nothing, and set answers null as it does for a new cell.
    EXPECT_EQ(m.set(-1, 2, p('x')), nullptr);
    EXPECT_EQ(m.getSize(), 0u);
}

TEST(QbSparseMatrixOfVoidTest, InformationWords) {
    QbSparseMatrixOfVoid m;
    // Row 2 has no cell yet, so this word is not kept.
    m.setRowInfo(2, 9);
    EXPECT_EQ(m.getRowInfo(2), 0u);
    m.set(0, 2, p('a'));
    m.set(5, 2, p('b'));
    m.setRowInfo(2, 9);
    m.setColumnInfo(5, 4);
    EXPECT_EQ(m.getRowInfo(2), 9u);
    EXPECT_EQ(m.getColumnInfo(5), 4u);
    // Column 5 loses its last cell, and its word with it, while row 2 still has the cell at column
    // 0.
    m.set(5, 2, nullptr);
    EXPECT_EQ(m.getRowInfo(2), 9u);  // the row still has a cell
    EXPECT_EQ(m.getColumnInfo(5), 0u);
    m.set(0, 2, nullptr);
    EXPECT_EQ(m.getRowInfo(2), 0u);
}

TEST(QbSparseMatrixOfVoidTest, IterationOrderAndCopies) {
    QbSparseMatrixOfVoid m;
    m.set(5, 0, p('b'));
    m.set(1, 0, p('a'));
    m.set(0, 2, p('c'));
    m.set(0, 9, p('d'));
    m.setRowInfo(0, 3);
    // The cells were set in the order b, a, c, d. The walk goes row by row and by rising column
    // within a row: (1,0), (5,0), (0,2), (0,9).
    std::unique_ptr<QbIteratorOn<void*>> all(m.createIterator());
    EXPECT_EQ(walk(*all), "abcd");

    QbIteratorOnRowOfSparseMatrixOfVoid row(m, 0);
    // Row 0 ends at column 5, hence width 6, and its first cell is at column 1. The word set for
    // row 0 does not show up as an item.
    EXPECT_EQ(row.getWidth(), 6);
    EXPECT_EQ(row.getX(), 1);
    EXPECT_EQ(walk(row), "ab");
    QbIteratorOnColumnOfSparseMatrixOfVoid col(m, 0);
    EXPECT_EQ(col.getHeight(), 10);
    EXPECT_EQ(walk(col), "cd");
    QbIteratorOnRowOfSparseMatrixOfVoid empty(m, 4);
    EXPECT_TRUE(empty.isDone());
    EXPECT_EQ(empty.getWidth(), 0);

    QbSparseMatrixOfVoid copy(m);
    EXPECT_EQ(copy.getSize(), 4u);
    EXPECT_EQ(copy.getRowInfo(0), 0u);  // information words are not copied
    copy = copy;
    m.removeAll();
    EXPECT_EQ(copy.get(0, 9), p('d'));
    EXPECT_EQ(m.getSize(), 0u);
}

}  // namespace
