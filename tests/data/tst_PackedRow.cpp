// The packed storage of dataset rows: every value a field can hold comes back as the same value of
// the same type, and packing the same values twice gives the same bytes (how a refresh recognises
// an unchanged row).

#include "data/dataset/PackedRow.h"

#include <QUuid>
#include <gtest/gtest.h>

using namespace db;

// Each value must come back with the same type id, so the list covers several kinds of null: an
// invalid QVariant, a null and an empty QString, an invalid QDateTime and QDate. It also holds
// local and UTC times, a byte array with zero bytes inside, a QUuid and an unsigned int.
TEST(PackedRow, EveryKindOfValueComesBackAsItWent)
{
    const QVector<QVariant> values = {
        QVariant(),
        QVariant(42),
        QVariant(qint64(1) << 40),
        QVariant(true),
        QVariant(-2.5),
        QVariant(QString()),
        QVariant(QStringLiteral("")),
        QVariant(QStringLiteral("Mercimek Çorbası")),
        QVariant(QDateTime(QDate(2026, 12, 14), QTime(19, 30, 15, 250))),
        QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))),
        QVariant(QDateTime(QDate(2026, 12, 14), QTime(19, 30), Qt::UTC)),
        QVariant(QDateTime()),
        QVariant(QDate(2026, 12, 14)),
        QVariant(QDate()),
        QVariant(QTime(23, 59, 59)),
        QVariant(QByteArray("\0\1\2", 3)),
        QVariant(QUuid::fromString(QStringLiteral("{12345678-1234-1234-1234-123456789abc}"))),
        QVariant(7u),
    };
    const PackedRow row = PackedRow::of(values);
    ASSERT_EQ(row.count(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        // SCOPED_TRACE adds i to any failure message, which identifies the value that came back
        // wrong.
        SCOPED_TRACE(i);
        const QVariant back = row.value(i);
        EXPECT_EQ(back.typeId(), values[i].typeId());
        EXPECT_EQ(back, values[i]);
        EXPECT_EQ(back.isNull(), values[i].isNull());
        // QDateTime equality compares moments, not time specs, so a UTC time could pass the
        // equality check as a local one; the spec is compared on its own.
        if (values[i].typeId() == QMetaType::QDateTime) {
            EXPECT_EQ(back.toDateTime().timeSpec(), values[i].toDateTime().timeSpec());
        }
        // A null QString and an empty one compare equal as QVariants, so the nullness of the text
        // is checked separately.
        if (values[i].typeId() == QMetaType::QString) {
            EXPECT_EQ(back.toString().isNull(), values[i].toString().isNull());
        }
    }
    EXPECT_FALSE(row.value(values.size()).isValid()) << "beyond the row is NULL";
    // A default-constructed PackedRow has no values, so even index 0 reads as an invalid QVariant.
    EXPECT_FALSE(PackedRow().value(0).isValid());
}

TEST(PackedRow, SameValuesPackToTheSameBytes)
{
    const QVector<QVariant> values = {1, QStringLiteral("Çay"), QDateTime(QDate(2026, 12, 14), QTime(8, 0))};
    const PackedRow row = PackedRow::of(values);
    std::vector<CellValue> cells;
    for (const QVariant& v : values)
        cells.push_back(CellValue::of(v));
    std::vector<char> scratch;
    // pack writes the CellValues into scratch. holds then compares those bytes with the row's
    // stored block, so passing means pack and of produce identical bytes for the same values.
    PackedRow::pack(cells.data(), int(cells.size()), scratch);
    EXPECT_TRUE(row.holds(scratch));
    EXPECT_TRUE(row == PackedRow::of(values));

    QVector<QVariant> changed = values;
    changed[1] = QStringLiteral("Su");
    EXPECT_FALSE(row == PackedRow::of(changed));
    // The test expects a copied row to share the original's block rather than own a separate one.
    PackedRow copy = row;
    EXPECT_TRUE(copy.sharesBlockWith(row));
}
