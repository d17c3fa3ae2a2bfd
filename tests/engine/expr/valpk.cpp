/*
 * Checks the value package tValPk, which holds one thing at a time (nothing, a number, a text or a
 * reference) beside independent status flags, and the array that owns such packages. Setting one
 * content replaces the one before, and the getters ending in Ok return true only for the content
 * they name. Ownership runs through the tests: a text belongs to its package, a reference does
 * not, and a package belongs to the array once SetValPk has accepted it. Freeing has no assertion
 * of its own and shows up only when the tests run under ASan.
 */
#include "engine/expr/valpk.h"

#include "support/qtprint.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace {

// top_datt is only ever referred to by the package; any address stands in for one.
int gObjectA;
top_datt* const ObjectA = reinterpret_cast<top_datt*>(&gObjectA);

TEST(ValPk, NewPackageIsEmptyValidAndDone)
{
    tValPk p;
    EXPECT_EQ(p.GetVali(), va_tom);
    EXPECT_TRUE(p.IsGyldig());
    EXPECT_TRUE(p.IsFaerfig());
    EXPECT_FALSE(p.IsOpdat());
    EXPECT_FALSE(p.IsOpdat2());
    EXPECT_FALSE(p.IsCtxt());
}

TEST(ValPk, KindsAreNumberedInOrderOfBadness)
{
    // These numbers are pinned one by one, so a kind inserted or moved before va_vent fails here.
    // The size check keeps a kind to one byte.
    EXPECT_EQ(int(va_tal), 0);
    EXPECT_EQ(int(va_henvis), 2);
    EXPECT_EQ(int(va_tom), 3);
    EXPECT_EQ(int(va_vent), 11);
    EXPECT_EQ(sizeof(tValiditet), 1u);
}

TEST(ValPk, TextNumberAndKindReplaceEachOther)
{
    tValPk p;
    QString s = "untouched";
    // The start values of s and v are ones the package has not been given, so a getter that fails
    // but still writes to its argument is caught.
    double v = -1;

    p.SetText(QString());
    EXPECT_EQ(p.GetVali(), va_tom);  // an empty text is no text
    EXPECT_FALSE(p.GetTextOk(s));
    EXPECT_EQ(s, "untouched");

    p.SetText(QStringLiteral("Længde"));
    EXPECT_EQ(p.GetVali(), va_tekst);
    EXPECT_FALSE(p.GetVaerdiOk(v));
    EXPECT_EQ(v, -1);
    ASSERT_TRUE(p.GetTextOk(s));
    EXPECT_EQ(s, QStringLiteral("Længde"));

    p.SetVaerdi(2.5);  // frees the text (ASan reports a leak otherwise)
    EXPECT_EQ(p.GetVali(), va_tal);
    EXPECT_FALSE(p.GetTextOk(s));
    ASSERT_TRUE(p.GetVaerdiOk(v));
    EXPECT_EQ(v, 2.5);

    // An error kind keeps the number underneath, but does not offer it as a value.
    p.SetVali(va_overflow);
    EXPECT_EQ(p.GetVali(), va_overflow);
    EXPECT_FALSE(p.GetVaerdiOk(v));
    EXPECT_EQ(p.GetVaerdi(), 2.5);

    p.SetText(QStringLiteral("x"));
    EXPECT_EQ(p.GetVaerdi(), 0.0);
    p.SetVali(va_ukendt);  // drops the text
    EXPECT_EQ(p.GetVali(), va_ukendt);
    EXPECT_FALSE(p.GetTextOk(s));
    // The 2.5 set earlier must not come back once the text that replaced it is dropped.
    EXPECT_EQ(p.GetVaerdi(), 0.0);
}

TEST(ValPk, TextAndReferenceKindsComeOnlyWithTheirContent)
{
    tValPk p;
    p.SetVaerdi(1);
    // Both calls are ignored, since the package has no text or reference to go with the kind, and
    // the number stays current.
    p.SetVali(va_tekst);
    p.SetVali(va_henvis);
    EXPECT_EQ(p.GetVali(), va_tal);

    p.SetText(QStringLiteral("abc"));
    p.SetVali(va_tekst);  // already a text: stays as it is
    QString s;
    ASSERT_TRUE(p.GetTextOk(s));
    EXPECT_EQ(s, QStringLiteral("abc"));
}

TEST(ValPk, ReferenceIsHeldButNotOwned)
{
    tValPk p;
    top_datt* got = nullptr;
    EXPECT_FALSE(p.GetHenvisOk(got));

    // The text is put in first so that SetHenvis has something to release; a leak would show under
    // ASan.
    p.SetText(QStringLiteral("før"));
    p.SetHenvis(ObjectA);
    EXPECT_EQ(p.GetVali(), va_henvis);
    ASSERT_TRUE(p.GetHenvisOk(got));
    EXPECT_EQ(got, ObjectA);
    EXPECT_EQ(p.GetVaerdi(), 0.0);

    // A null reference empties the package instead of leaving a va_henvis kind that refers to
    // nothing.
    p.SetHenvis(nullptr);
    EXPECT_EQ(p.GetVali(), va_tom);
    EXPECT_FALSE(p.GetHenvisOk(got));
}

top_datt* gDisposed = nullptr;
int gDisposeCalls = 0;
void RecordDispose(top_datt* object)
{
    gDisposed = object;
    ++gDisposeCalls;
}

TEST(ValPk, FreeHenvisHandsOnlyAReferenceToTheDisposer)
{
    tValPk p;
    p.SetVaerdi(3);
    // A package holding a number passes through untouched: the disposer is not called and the kind
    // stays va_tal.
    p.FreeHenvis(RecordDispose);
    EXPECT_EQ(gDisposeCalls, 0);
    EXPECT_EQ(p.GetVali(), va_tal);

    p.SetHenvis(ObjectA);
    // The disposer gets the pointer and the package becomes empty, so it does not keep a reference
    // to an object already disposed of.
    p.FreeHenvis(RecordDispose);
    EXPECT_EQ(gDisposeCalls, 1);
    EXPECT_EQ(gDisposed, ObjectA);
    EXPECT_EQ(p.GetVali(), va_tom);
}

TEST(ValPk, TextLongerThanAWordIsCutWithinItsBuffer)
{
    tValPk p;
    QString s;

    const QString exact(tValPk::MaxTextLen, QChar(u'a'));
    EXPECT_TRUE(p.SetText(exact));
    ASSERT_TRUE(p.GetTextOk(s));
    EXPECT_EQ(s, exact);

    const QString longer = exact + QStringLiteral("bcd");
    // False means that the text was cut, not that it was refused: the first MaxTextLen characters
    // are stored.
    EXPECT_FALSE(p.SetText(longer));
    ASSERT_TRUE(p.GetTextOk(s));
    EXPECT_EQ(s, exact);

    // A cut through a surrogate pair drops the half pair.
    QString pairAtCut(tValPk::MaxTextLen - 1, QChar(u'a'));
    // This character takes two UTF-16 units, so the text is MaxTextLen + 1 units long and a plain
    // cut would keep only the first half of the pair. The stored text therefore ends one unit
    // short of the limit.
    pairAtCut += QString::fromUcs4(U"\U0001D49C");
    EXPECT_FALSE(p.SetText(pairAtCut));
    ASSERT_TRUE(p.GetTextOk(s));
    EXPECT_EQ(s.size(), tValPk::MaxTextLen - 1);
    EXPECT_FALSE(s.back().isHighSurrogate());
}

TEST(ValPk, EachFlagAccessorTouchesOnlyItsBit)
{
    using Getter = bool (tValPk::*)() const;
    using Setter = void (tValPk::*)(bool);
    const struct {
        Getter get;
        Setter set;
    } flags[] = {{&tValPk::IsGyldig, &tValPk::SetGyldig}, {&tValPk::IsFaerfig, &tValPk::SetFaerdig},
                 {&tValPk::IsOpdat, &tValPk::SetOpdat},   {&tValPk::IsOpdat2, &tValPk::Setopdat2},
                 {&tValPk::IsCtxt, &tValPk::SetCTxt}};
    // Each flag is set alone among cleared ones, then cleared alone among set ones. The second
    // round catches a setter that clears its neighbours, which the first cannot see.
    for (std::size_t k = 0; k < std::size(flags); ++k) {
        SCOPED_TRACE(k);
        tValPk p;
        for (const auto& f : flags)
            (p.*f.set)(false);
        (p.*flags[k].set)(true);
        for (std::size_t j = 0; j < std::size(flags); ++j)
            EXPECT_EQ((p.*flags[j].get)(), j == k);
        for (const auto& f : flags)
            (p.*f.set)(true);
        (p.*flags[k].set)(false);
        for (std::size_t j = 0; j < std::size(flags); ++j)
            EXPECT_EQ((p.*flags[j].get)(), j != k);
    }
}

TEST(ValPkArr, OwnsItsPackages)
{
    tValPkArr rows;
    for (Word r = 0; r < 40; ++r) {
        auto* p = new tValPk;
        p->SetText(QStringLiteral("række %1").arg(r));
        ASSERT_TRUE(rows.SetValPk(r, p));
    }
    rows.SletEn(3);  // frees that row's package and its text
    EXPECT_EQ(rows.GetValPk(3), nullptr);
    QString s;
    // Deleting row 3 leaves a hole and does not move the later rows, so row 39 is still found at
    // its own index.
    ASSERT_NE(rows.GetValPk(39), nullptr);
    ASSERT_TRUE(rows.GetValPk(39)->GetTextOk(s));
    EXPECT_EQ(s, QStringLiteral("række 39"));
    rows.SletAlle();
    EXPECT_EQ(rows.Flen(), 0);
    for (Word r = 0; r < 5; ++r)
        rows.SetValPk(Word(r * 1000), new tValPk);
    // the destructor frees the rest; a leak fails the test under ASan
}

TEST(ValPkArr, RowBeyondTheLimitIsRefusedAndStaysTheCallers)
{
    tValPkArr rows;
    auto* first = new tValPk;
    first->SetVaerdi(1);
    ASSERT_TRUE(rows.SetValPk(0, first));
    ASSERT_TRUE(rows.SetValPk(32767, new tValPk));
    // The unique_ptr keeps ownership because the array refuses the package; if the array also kept
    // it, it would be freed twice.
    auto refused = std::make_unique<tValPk>();
    EXPECT_FALSE(rows.SetValPk(32768, refused.get()));
    EXPECT_EQ(rows.FError(), 1);
    // Row 32767 is the last one accepted, which makes the length 32768, and the refused call does
    // not change it.
    EXPECT_EQ(rows.Flen(), 32768);
    EXPECT_EQ(rows.GetValPk(0), first);
}

}  // namespace
