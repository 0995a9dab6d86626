/*
 * Packs a row's values into one reference-counted block and reads them back one at a time. pack()
 * writes the layout into a caller's scratch vector, fromPacked() copies it into a block from
 * allocateBlock, and value() decodes a single cell straight from the bytes. Small blocks are
 * carved from per-thread 64 KB slabs whose live count is atomic, so a block may be freed on
 * another thread than the one that carved it. Large blocks use malloc. Copies of a PackedRow share
 * the block and raise its count.
 */
#include "data/dataset/PackedRow.h"

#include <QDataStream>
#include <QIODevice>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace db {

// Layout of the packed bytes: quint32 count, count type bytes (padded to 8), count 8-byte slots,
// then the tail. A slot holds the number itself, or the tail offset and length of text and bytes.
struct PackedRow::Block {
    // Number of PackedRow objects sharing the block; the last one to go frees it.
    qint32 refs;
    quint32 size : 31;    // packed bytes that follow the header
    quint32 slabbed : 1;  // carved from a slab (below), not allocated alone
    char* packed() { return reinterpret_cast<char*>(this + 1); }
};

namespace {

// Blocks are carved from 64 KB slabs, one after the other: a fetch of many rows then costs one
// allocation per few hundred rows instead of one per row. A slab goes when its last block goes.
constexpr size_t kSlabBytes = 64 * 1024;
// Blocks larger than an eighth of a slab, 8192 bytes after rounding, are allocated alone, so a
// slab holds at least several blocks.
constexpr size_t kLargestSlabbed = kSlabBytes / 8;

struct Slab {
    std::atomic<int> live;  // blocks alive in it, plus one while it is the slab being filled
    size_t used;
};

size_t align16(size_t bytes)
{
    // Rounds up to a multiple of 16, so 40 becomes 48 and 48 stays 48. Every block carved from a
    // slab therefore starts 16-byte aligned.
    return (bytes + 15) & ~size_t(15);
}

void release(Slab* slab)
{
    // The last reference frees the whole slab, header included, since the header sits at its
    // start.
    if (slab->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        slab->~Slab();
        std::free(slab);
    }
}

// Holds the filling reference of the thread's current slab and drops it when the thread ends, so a
// slab whose blocks are all gone is freed then.
struct FilledSlab {
    Slab* slab = nullptr;
    ~FilledSlab()
    {
        if (slab)
            release(slab);
    }
};
// Each thread's slab being filled: a cache of the allocator, one per thread so no lock is needed.
thread_local FilledSlab t_filled;

void* allocateBlock(size_t bytes, bool& slabbed)
{
    bytes = align16(bytes);
    slabbed = bytes <= kLargestSlabbed;
    void* memory = nullptr;
    if (!slabbed) {
        memory = std::malloc(bytes);
    } else {
        Slab*& slab = t_filled.slab;
        // A fresh slab is needed on first use and whenever the rounded block does not fit in what
        // is left. Aligning the slab to its own size is what lets freeBlock find the slab from any
        // block address by masking.
        if (!slab || slab->used + bytes > kSlabBytes) {
            void* fresh = std::aligned_alloc(kSlabBytes, kSlabBytes);
            if (!fresh)
                throw std::bad_alloc();
            // The old slab loses only its filling reference here; it lives on while any of its
            // blocks do.
            if (slab)
                release(slab);
            // live starts at 1 for being the slab being filled, and used starts right after the
            // header rounded up to 16.
            slab = new (fresh) Slab{{1}, align16(sizeof(Slab))};
        }
        memory = reinterpret_cast<char*>(slab) + slab->used;
        slab->used += bytes;
        // Each carved block adds one to live, and freeBlock takes it back.
        slab->live.fetch_add(1, std::memory_order_relaxed);
    }
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void freeBlock(void* block, bool slabbed)
{
    // A slabbed block lies inside a slab aligned to kSlabBytes, so clearing the low bits of its
    // address gives the slab's header.
    if (slabbed)
        release(reinterpret_cast<Slab*>(reinterpret_cast<quintptr>(block) & ~quintptr(kSlabBytes - 1)));
    else
        std::free(block);
}

// Values of a type the slots cannot hold are kept as a serialised QVariant.
constexpr quint8 kSerialised = CellValue::Variant;

size_t slotsOffset(quint32 count)
{
    // Bytes before the first slot are the 4-byte count plus one type byte per value, rounded up to
    // 8. For 2 values that is (4 + 2 + 7) & ~7 = 8, so the slots sit at 8 and 16 and the tail
    // starts at 24.
    return (sizeof(quint32) + count + 7) & ~size_t(7);
}

void putSlot(std::vector<char>& out, size_t at, qint64 value)
{
    std::memcpy(out.data() + at, &value, sizeof value);
}

qint64 slotOf(const char* packed, quint32 count, int index)
{
    qint64 value;
    std::memcpy(&value, packed + slotsOffset(count) + size_t(index) * 8, sizeof value);
    return value;
}

void appendTail(std::vector<char>& out, size_t slot, const char* data, qsizetype size)
{
    const size_t offset = out.size();
    out.insert(out.end(), data, data + size);
    // The slot keeps the tail offset, counted from the start of the packed bytes, in its low 32
    // bits and the length in the high 32. For example, text "ab" at offset 24 is stored as 24 | (2
    // << 32).
    putSlot(out, slot, qint64(offset) | (qint64(size) << 32));
}

// A value of a kind the slots hold directly becomes that cell; anything else is serialised.
CellValue::Type typedCell(const QVariant& v, CellValue& cell, QByteArray& text)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        // A null string or byte array falls through to serialisation rather than becoming an empty
        // Text or Bytes cell.
        if (v.toString().isNull())
            break;
        text = v.toString().toUtf8();
        cell.data = text.constData();
        cell.size = int(text.size());
        return CellValue::Text;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Only valid local-time values are stored as wall-clock milliseconds from their date and
        // time. Others are serialised, so their time spec is kept.
        if (!dt.isValid() || dt.timeSpec() != Qt::LocalTime)
            break;
        cell.integer = wallClockMsecs(dt.date(), dt.time());
        return CellValue::DateTime;
    }
    case QMetaType::QDate:
        if (!v.toDate().isValid())
            break;
        cell.integer = v.toDate().toJulianDay();
        return CellValue::Date;
    case QMetaType::QTime:
        if (!v.toTime().isValid())
            break;
        cell.integer = v.toTime().msecsSinceStartOfDay();
        return CellValue::Time;
    case QMetaType::QByteArray:
        if (v.toByteArray().isNull())
            break;
        text = v.toByteArray();
        cell.data = text.constData();
        cell.size = int(text.size());
        return CellValue::Bytes;
    default: break;
    }
    // text is reused from value to value. cell.data points into it, so pack must copy it into the
    // tail before the next value overwrites it.
    text.clear();
    QDataStream stream(&text, QIODevice::WriteOnly);
    stream << v;
    cell.data = text.constData();
    cell.size = int(text.size());
    return CellValue::Type(kSerialised);
}

}  // namespace

PackedRow::PackedRow(const PackedRow& other) : m_block(other.m_block)
{
    if (m_block)
        ++m_block->refs;
}

PackedRow& PackedRow::operator=(PackedRow other) noexcept
{
    std::swap(m_block, other.m_block);
    return *this;
}

PackedRow::~PackedRow()
{
    if (m_block && --m_block->refs == 0)
        freeBlock(m_block, m_block->slabbed);
}

void PackedRow::pack(const CellValue* cells, int count, std::vector<char>& out)
{
    const quint32 n = quint32(count);
    const size_t first = slotsOffset(n);
    // All slots start at zero, which is what a Null cell leaves in place.
    out.assign(first + size_t(n) * 8, 0);
    std::memcpy(out.data(), &n, sizeof n);
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        CellValue cell = cells[i];
        const size_t slot = first + size_t(i) * 8;
        if (cell.type == CellValue::Variant) {
            const QVariant& v = *cell.variant;
            // A Variant cell is first offered to CellValue::of, and only what that still leaves as
            // Variant goes through typedCell.
            cell = CellValue::of(v);
            if (cell.type == CellValue::Variant)
                cell.type = typedCell(v, cell, text);
        }
        // The type byte of value i sits right after the count, at offset 4 + i.
        out[sizeof n + size_t(i)] = char(cell.type);
        switch (cell.type) {
        case CellValue::Null: break;
        case CellValue::Double: std::memcpy(out.data() + slot, &cell.real, 8); break;
        case CellValue::Text:
        case CellValue::Bytes:
        case CellValue::Variant: appendTail(out, slot, cell.data, cell.size); break;
        default: putSlot(out, slot, cell.integer); break;
        }
    }
}

PackedRow PackedRow::fromPacked(const std::vector<char>& scratch)
{
    bool slabbed = false;
    void* memory = allocateBlock(sizeof(Block) + scratch.size(), slabbed);
    // A new block starts with one reference, held by the PackedRow returned below.
    auto* block = new (memory) Block{1, quint32(scratch.size()), slabbed};
    std::memcpy(block->packed(), scratch.data(), scratch.size());
    return PackedRow(block);
}

PackedRow PackedRow::of(const QVector<QVariant>& values)
{
    std::vector<CellValue> cells(size_t(values.size()));
    for (int i = 0; i < values.size(); ++i)
        cells[size_t(i)] = CellValue::of(values[i]);
    std::vector<char> scratch;
    pack(cells.data(), int(cells.size()), scratch);
    return fromPacked(scratch);
}

const char* PackedRow::packed() const
{
    return m_block ? m_block->packed() : nullptr;
}

size_t PackedRow::packedSize() const
{
    return m_block ? m_block->size : 0;
}

size_t PackedRow::bytes() const
{
    return m_block ? sizeof(Block) + m_block->size : 0;
}

bool PackedRow::holds(const std::vector<char>& scratch) const
{
    // Comparing bytes against scratch lets a caller recognise a refetched row that did not change,
    // so it can keep the existing block instead of allocating another.
    return packedSize() == scratch.size() && std::memcmp(packed(), scratch.data(), scratch.size()) == 0;
}

bool PackedRow::operator==(const PackedRow& other) const
{
    if (m_block == other.m_block)
        return true;
    if (packedSize() != other.packedSize())
        return count() == 0 && other.count() == 0;
    return std::memcmp(packed(), other.packed(), packedSize()) == 0;
}

int PackedRow::count() const
{
    if (!m_block)
        return 0;
    quint32 n;
    std::memcpy(&n, packed(), sizeof n);
    return int(n);
}

QVariant PackedRow::value(int index) const
{
    const int n = count();
    // An index out of range reads as NULL, and so does any index on a default row.
    if (index < 0 || index >= n)
        return {};
    const char* p = packed();
    const auto type = CellValue::Type(quint8(p[sizeof(quint32) + size_t(index)]));
    const qint64 slot = slotOf(p, quint32(n), index);
    CellValue cell;
    cell.type = type;
    switch (type) {
    case CellValue::Null: return {};
    case CellValue::Double: std::memcpy(&cell.real, &slot, 8); break;
    case CellValue::Text:
    case CellValue::Bytes:
        cell.data = p + (slot & 0xffffffff);
        cell.size = int(slot >> 32);
        break;
    case CellValue::Variant: {
        QVariant v;
        // Reads the serialised QVariant in place, without copying the tail.
        QDataStream stream(QByteArray::fromRawData(p + (slot & 0xffffffff), qsizetype(slot >> 32)));
        stream >> v;
        return v;
    }
    default: cell.integer = slot; break;
    }
    return cell.toVariant();
}

QVector<QVariant> PackedRow::values(int count) const
{
    QVector<QVariant> out(count);
    for (int i = 0; i < count; ++i)
        out[i] = value(i);
    return out;
}

QString PackedRow::keyText(int index) const
{
    return value(index).toString();
}

}  // namespace db
