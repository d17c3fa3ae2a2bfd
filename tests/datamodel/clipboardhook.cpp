// The clipboard test of the program and note fields: empty until the shell installs one.

#include "datamodel/clipboardhook.h"

#include <gtest/gtest.h>

namespace {

bool gHarTekst = false;
bool TestTekst()
{
    return gHarTekst;
}

TEST(ClipHarData, AsksTheInstalledTestAndIsFalseWithoutOne)
{
    EXPECT_FALSE(ClipHarData());
    SetClipHarData(&TestTekst);
    EXPECT_FALSE(ClipHarData());
    gHarTekst = true;
    EXPECT_TRUE(ClipHarData());
    SetClipHarData(nullptr);
    EXPECT_FALSE(ClipHarData());
}

}  // namespace
