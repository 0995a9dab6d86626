#pragma once
// The table-definition modules: which tables each kind of database holds and their columns.
// Creating a company database or the shared setup database walks these modules.

#include "data/schema/TableDefinition.h"

namespace schema {

const TableModule& TFDMSTDTABLO();      // every company database
const TableModule& TFDMPOSTABLO();      // point-of-sale tables of a company database (module numbers up to 8)
const TableModule& TFDMSETUPTABLO();    // the shared setup database ZUVAZUZADI
const TableModule& TFDMONTABLO();       // front office: kept empty, the order board reads none of its tables
const TableModule& TFDMONSATISTABLO();  // front-office sales: kept empty for the same reason

// The five modules above, in that order.
QVector<const TableModule*> allTableModules();

// The definition of a table in any module, case-insensitive; nullptr when no module has it. A table
// listed in several modules (SAYACLAR, DEPO, RT_REPORTS) has one definition.
const TableDef* findTable(const QString& name);

}  // namespace schema

// The language codes and names every setup database starts with.
const QVector<QPair<QString, QString>>& languageCodes();
