#pragma once

// Small helpers of the file tests: the record bytes of support/streambytes.h, and cells typed
// into a table as the cell editor stores them.

#include <gtest/gtest.h>

#include "support/streambytes.h"
#include "tables/tbbasis.h"

inline void Put(TtbBasis* t, Integer row, Integer col, const QString& s)
{
    Integer sel = 0;
    Word err = 0;
    t->PutData({row, col}, s, sel, err);
    EXPECT_EQ(err, 0) << qPrintable(s);
}

inline QString Tekst(TtbBasis* t, Integer row, Integer col)
{
    QString s;
    t->GetDataOk({row, col}, s, 255);
    return s;
}
