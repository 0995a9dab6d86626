#pragma once
// The values of one dataset row packed into a single block: a type byte and an 8-byte slot per
// value, text as UTF-8 and bytes after the slots. A value becomes a QVariant only when it is asked
// for, so a fetched row costs one allocation whatever its width, and the block is shared (not
// copied) between a row's current and original values until the row is edited.

#include "data/db/DbTypes.h"

#include <vector>

namespace db {

class PackedRow {
public:
    PackedRow() = default;  // every value NULL
    PackedRow(const PackedRow& other);
    PackedRow(PackedRow&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    PackedRow& operator=(PackedRow other) noexcept;
    ~PackedRow();

    // Packs values into scratch (reused from row to row, so that an unchanged row can be recognised
    // without allocating), and makes a row of what scratch holds.
    static void pack(const CellValue* cells, int count, std::vector<char>& scratch);
    static PackedRow fromPacked(const std::vector<char>& scratch);
    static PackedRow of(const QVector<QVariant>& values);

    bool holds(const std::vector<char>& scratch) const;  // the same packed bytes
    bool sharesBlockWith(const PackedRow& other) const { return m_block == other.m_block; }
    bool operator==(const PackedRow& other) const;

    int count() const;
    QVariant value(int index) const;  // NULL beyond the packed values
    QVector<QVariant> values(int count) const;
    QString keyText(int index) const;  // the value as text, for matching rows by key
    size_t bytes() const;              // size of the block, for the memory figures

private:
    struct Block;
    explicit PackedRow(Block* block) : m_block(block) {}
    const char* packed() const;
    size_t packedSize() const;

    Block* m_block = nullptr;
};

}  // namespace db
