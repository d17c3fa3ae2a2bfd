// The data-object base classes on their own: kinds and their texts, the value routines, objects
// passed by reference, the base protocol of placeholders and locals, and the listings.

#include "support/standin_document.h"

#include "datamodel/tabfelter.h"

#include <gtest/gtest.h>

namespace {

// The position in the table is the status code itself, so its 17 entries cover codes 0 to 16: code
// 0 gives va_tal, 3 gives va_outRange and 9 gives va_ukendt. An entry put in the middle would
// shift the expected kind of every later code.
TEST(FejlKodeTilVali, EveryStatusHasItsKind)
{
    const tValiditet forventet[] = {
        va_tal,     va_overflow, va_overflow, va_outRange, va_overflow, va_overflow, va_outRange,
        va_outRange, va_outRange, va_ukendt,  va_outRange, va_outRange, va_overflow, va_outRange,
        va_ukendt,  va_ukendt,   va_ukendt,
    };
    for (Integer code = 0; code < Integer(std::size(forventet)); ++code)
        EXPECT_EQ(FejlKodeTilVali(code), forventet[code]) << code;
    // Codes outside the table, above or below, give va_ukendt. 65539 has 3 in its low 16 bits, so
    // a shortened code would give va_outRange here.
    EXPECT_EQ(FejlKodeTilVali(41), va_ukendt);
    EXPECT_EQ(FejlKodeTilVali(-1), va_ukendt);
    EXPECT_EQ(FejlKodeTilVali(65536 + 3), va_ukendt);  // never cut to 16 bits
}

TEST(MaxVali, TheWorstKindWins)
{
    // The first argument is both input and result. va_na replaces va_tal, va_tekst then leaves
    // va_na standing, and va_vent replaces it.
    Byte worst = va_tal;
    MaxVali(worst, va_na);
    MaxVali(worst, va_tekst);
    EXPECT_EQ(worst, va_na);
    MaxVali(worst, va_vent);
    EXPECT_EQ(worst, va_vent);
}

TEST(SlagsNavn, TextsOfTheListings)
{
    EXPECT_EQ(SlagsNavn(datt), "Datt");
    EXPECT_EQ(SlagsNavn(paramm), "Param");
    EXPECT_EQ(SlagsNavn(Loekk), "Løkke");
    EXPECT_EQ(SlagsNavn(LimLoekk), "Begrænset løkke");
    EXPECT_EQ(SlagsNavn(LoekkSjl), "Løkkesøjle");
    EXPECT_EQ(SlagsNavn(tekstt), "Tekst");
}

TEST(KopierValPk, KindFlagsAndAnIndependentText)
{
    tValPk src;
    src.SetText("abc");
    src.SetGyldig(false);
    tValPk dst;
    // The target starts as a number, so the copy has to change its kind as well as bring the text.
    dst.SetVaerdi(4);
    KopierValPk(src, dst);
    QString s;
    ASSERT_TRUE(dst.GetTextOk(s));
    EXPECT_EQ(s, "abc");
    EXPECT_FALSE(dst.IsGyldig());
    // Changing the source after the copy shows that the two packages do not share their text.
    src.SetText("xyz");
    ASSERT_TRUE(dst.GetTextOk(s));
    EXPECT_EQ(s, "abc");

    tValPk fejl;
    fejl.SetVali(va_outRange);
    KopierValPk(fejl, dst);
    EXPECT_EQ(dst.GetVali(), va_outRange);
}

TEST(KopierValPkArr, RowsFollowTheSource)
{
    // The source has rows 0 and 2 with a gap at 1, while the target has five rows of 9. The copy
    // must therefore overwrite, empty row 1 and shorten the target from 5 to 3.
    tValPkArr src;
    tValPkArr dst;
    auto* p0 = new tValPk;
    p0->SetVaerdi(1.5);
    src.SetValPk(0, p0);
    auto* p2 = new tValPk;
    p2->SetText("t");
    src.SetValPk(2, p2);
    for (Word r = 0; r < 5; ++r) {
        auto* p = new tValPk;
        p->SetVaerdi(9);
        dst.SetValPk(r, p);
    }
    KopierValPkArr(&src, &dst);
    EXPECT_EQ(dst.Flen(), 3);
    double v = 0;
    ASSERT_NE(dst.GetValPk(0), nullptr);
    EXPECT_TRUE(dst.GetValPk(0)->GetVaerdiOk(v));
    EXPECT_EQ(v, 1.5);
    EXPECT_EQ(dst.GetValPk(1), nullptr);  // src has no row 1
    QString s;
    ASSERT_NE(dst.GetValPk(2), nullptr);
    EXPECT_TRUE(dst.GetValPk(2)->GetTextOk(s));
    EXPECT_EQ(s, "t");
    // There is nothing to compare here: the call only has to return without touching the missing
    // target.
    KopierValPkArr(&src, nullptr);  // nothing unless both exist
}

TEST(DataObject, ANewObjectAndItselfByReference)
{
    top_datt o;
    EXPECT_EQ(o.GetNavn(), "");
    EXPECT_EQ(o.FBoern, nullptr);
    EXPECT_EQ(o.BoernLen(), 0);
    EXPECT_EQ(o.FSlags, datt);
    EXPECT_FALSE(o.FGenopstiller || o.FOtest || o.FSletter);
    // The special row SelvAdresse gives the object's address as a number, which TalTilObjekt turns
    // back into the same pointer. Row 0 gives the plain value 1.
    EXPECT_EQ(TalTilObjekt(o.GetVaerdi(SelvAdresse)), &o);
    EXPECT_EQ(o.GetVaerdi(0), 1.0);
    double v = 0;
    // A false result does not mean that v is untouched: it started as 0 and comes back as 1.
    // GetNumOk of a computed object differs, as the next test shows.
    EXPECT_FALSE(o.GetVaerdiOk(0, v));
    EXPECT_EQ(v, 1.0);
    EXPECT_EQ(o.Goergyldig(0), va_na);
}

TEST(DataObject, ANewComputedObject)
{
    Top_Beregnn b;
    EXPECT_EQ(b.GetVali(0), va_tom);
    EXPECT_TRUE(b.FValpk->IsGyldig());
    EXPECT_TRUE(b.FValpk->IsFaerfig());
    EXPECT_FALSE(b.Harformel());
    EXPECT_EQ(b.ForaelderLen(), 0);
    EXPECT_EQ(b.DboernLen(), 0);
    double v = 7;
    EXPECT_FALSE(b.GetNumOk(0, v));
    EXPECT_EQ(v, 7);  // a package without a number leaves v alone
    b.FValpk->SetVaerdi(2.5);
    // Row 123 reads the one package the object has, so the row number makes no difference.
    EXPECT_TRUE(b.GetNumOk(123, v));
    EXPECT_EQ(v, 2.5);
    EXPECT_EQ(b.GetVaerdi(SelvAdresse), 2.5);  // a computed object has no special row
    // Calculating without code also stores va_tom, so the 2.5 set above is gone afterwards.
    EXPECT_EQ(b.UdregnFormel(0), va_tom);      // no code
    EXPECT_EQ(b.GetVali(0), va_tom);
    tStackArr stak;
    Integer err = 0;
    b.CallFunc(stak, err);
    EXPECT_EQ(err, 14);
}

TEST(DataObject, PlaceholdersAndLocals)
{
    tStandInDokument doc;
    tStandInRaekke* r = doc.NyRaekke("r", "1");
    // The constructor itself makes r a child, with no separate call. The local is declared after
    // the document and so is destroyed before it.
    Top_Locall lokal("t", r);
    EXPECT_EQ(lokal.FSlags, Lokall);
    EXPECT_EQ(lokal.GetVaerdi(5), 1.0);
    EXPECT_EQ(lokal.Goergyldig(0), va_tal);
    ASSERT_EQ(lokal.BoernLen(), 1);
    EXPECT_EQ(lokal.GetChildAt(0)->Fvar, r);
    lokal.RemoveaChild(r);
    EXPECT_EQ(lokal.BoernLen(), 0);

    auto* uk = new Top_ukendtt("q", r);
    EXPECT_EQ(uk->FSlags, ukendtt);
    EXPECT_EQ(uk->Goergyldig(0), va_na);
    Word nr;
    // This makes sure r lists the placeholder as a parent, so that the count of 0 after the
    // deletion shows an edge removed.
    r->FindOrCreateParent(uk, topdatType::enk, 0, nr);
    // Deleting a placeholder takes it out of its children's parents, without setting them up.
    SletDataObjekt(uk);
    EXPECT_EQ(r->ForaelderLen(), 0);
    EXPECT_EQ(r->Tal(), 1);
}

TEST(DataObject, ListingsOfChildrenAndParents)
{
    tStandInDokument doc;
    tStandInRaekke* a = doc.NyTal("a", 1);
    tStandInRaekke* b = doc.NyRaekke("b", "a+1");
    Word nr;
    // The formula a+1 already gave the enk edge. These two add the other kinds, whose special rows
    // are listed as words instead of numbers.
    a->TestOrAddChild(b, topdatType::sam, HeleRaekker, nr);
    a->TestOrAddChild(b, topdatType::ind, SelvAdresse, nr);
    const QString boern = a->Debug_VisBoern(">");
    EXPECT_TRUE(boern.startsWith(">Børn til a\r\nb (")) << boern.toStdString();
    // The comparison starts at the closing parenthesis, so what stands inside the parentheses is
    // left open.
    EXPECT_TRUE(boern.contains(") enk. Nr:0 Udtryk: a+1\r\n"));
    EXPECT_TRUE(boern.contains(") sam. Nr:helesøjlen Udtryk: a+1\r\n"));
    EXPECT_TRUE(boern.contains(") ind. Nr:adresse Udtryk: a+1\r\n"));
    const QString foraeldre = b->Debug_VisForaeldre(QString());
    EXPECT_TRUE(foraeldre.startsWith("Forældre til b\r\na (")) << foraeldre.toStdString();
    EXPECT_TRUE(foraeldre.endsWith(") enk. Nr:0 Udtryk: \r\n"));  // a typed row: empty text
    tStandInRaekke* unavngivet = doc.NyRaekke(QString());
    EXPECT_TRUE(unavngivet->Debug_VisBoern(QString()).startsWith("Børn til Enkell\r\n"));
    // The two edges added to one end only go again.
    a->FBoern->RemoveNr(2);
    // The higher index goes first, so that 1 still names the other added edge.
    a->FBoern->RemoveNr(1);
}

TEST(FeltNrAfOverskrift, CaptionsNameTheFields)
{
    struct {
        const char* overskrift;
        bool ok;
        tb_Felter felt;
    } const cases[] = {
        {"", false, tb_text1},      {"Tekst", true, tb_text1}, {"Navn", true, tb_navn},
        {"Udtryk", true, tb_udtryk}, {"Værdi", true, tb_value}, {"Usik.", true, tb_uss},
        {"Enhed", true, tb_enhed},  {"3 m", true, tb_value},   {"navn", false, tb_text2},
        {"Andet", false, tb_text2},
    };
    for (const auto& c : cases) {
        // The start value is one that no case expects, so the field must be written even when the
        // result is false. An empty caption and "Tekst" both give tb_text1, and only the result
        // tells them apart.
        tb_Felter f = tb_tabselect;
        EXPECT_EQ(FeltNrAfOverskrift(QString::fromUtf8(c.overskrift), f), c.ok) << c.overskrift;
        EXPECT_EQ(f, c.felt) << c.overskrift;
    }
}

}  // namespace
