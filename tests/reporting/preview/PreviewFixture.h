#pragma once
// A sales table on a real SQLite file, a waiters' list for its lookup column, and a report on it
// stored in the local library: the date and the product placed in the filter, the date with a
// default, the quantity summed.

#include "reporting/model/TNvrReportDesigner.h"
#include "support/SessionFixture.h"

#include <memory>

inline const QString kSalesSql = QStringLiteral("SELECT ID, TARIH, URUN, GARSON, ADET, TUTAR FROM SATIS");

struct PreviewFixture {
    PreviewFixture();

    db::Connection& cnn();
    // The stored report read back, as the tree hands it over.
    std::unique_ptr<reporting::TNvrReportDesigner> report(const QString& keyFields = QString(), const QString& sql = kSalesSql);
    QVariant value(const QString& sql);

    SessionFixture s;
};
