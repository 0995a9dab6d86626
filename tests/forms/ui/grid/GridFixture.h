#pragma once
// A list table on a fresh SQLite file for the grid tests: ID, AD, GRUP, TUTAR, ADET, TARIH, AKTIF,
// with rows the test asks for (GRUP cycles A, B, C; TUTAR = ID * 1.5; ADET = ID; AKTIF odd IDs).

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "support/TestSupport.h"
#include "support/WidgetApp.h"

#include <gtest/gtest.h>

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void fill(int rows);
    // A dataset holding every row, ordered by ID, with captions and a hidden field.
    void openDataSet();

    TestEnvironment env;
    TNovartaDB connection;
    TDDSet list;
};
