/*
 * Checks the word lists of the expression language: the lookups between names and numbers, and the
 * small tables attached to the numbers. The five lists of functions and keywords share one round
 * trip, from number to name and back, driven by a table of their lookups. The other tests pin
 * single entries, because a round trip alone would still pass if a whole list were renumbered.
 * Letter case is the main trap, as the rules differ between the lists.
 */
#include "engine/expr/vocabulary.h"

#include "support/qtprint.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One list seen through its lookups: nr goes from name to number and navn from number to name,
// with valid numbers running from 1 to count.
struct Table {
    const char* what;
    int count;
    std::function<Word(QStringView)> nr;
    std::function<QString(Word)> navn;
};

const Table tables[] = {
    {"functions", FunkAntal, FunkNr, FunkNavn},
    {"special functions", SpcFunkAntal, SpcFunkNr, SpcFunkNavn},
    {"column aggregates", SjlAFunkAntal, SjlAFunkNr, SjlAFunkNavn},
    {"column functions", SjlFunkAntal, SjlFunkNr, SjlFunkNavn},
    {"keywords", KeywAntal, KeywNr, KeywNavn},
};

}  // namespace

TEST(Vocabulary, EveryNameFindsItsOwnNumberInEveryCase)
{
    for (const Table& t : tables) {
        // Number 0 and the number after the last have no name. Zero is thus free to mean not
        // found, which is what nr gives for the empty text below.
        EXPECT_TRUE(t.navn(0).isEmpty()) << t.what;
        EXPECT_TRUE(t.navn(Word(t.count + 1)).isEmpty()) << t.what;
        for (int n = 1; n <= t.count; ++n) {
            const QString name = t.navn(Word(n));
            ASSERT_FALSE(name.isEmpty()) << t.what << " " << n;
            EXPECT_EQ(t.nr(name), n) << t.what << " " << name.toStdString();
            EXPECT_EQ(t.nr(name.toUpper()), n) << t.what << " " << name.toStdString();
        }
        EXPECT_EQ(t.nr(u""), 0) << t.what;
    }
}

TEST(Vocabulary, NumbersOfNamedEntries)
{
    EXPECT_EQ(FunkNr(u"ln"), tf_ln);
    EXPECT_EQ(FunkNr(u"sin"), 4);
    EXPECT_EQ(FunkNr(u"Phi"), tf_phi);
    EXPECT_EQ(FunkNr(u"invphi"), 36);
    EXPECT_EQ(FunkNr(u"UssIntercept"), 43);
    EXPECT_EQ(tf_ussIntercept, 43);
    EXPECT_EQ(SpcFunkNr(u"randpoisson"), sf_randPoisson);
    EXPECT_EQ(SpcFunkNr(u"betai"), sf_BetaI);
    EXPECT_EQ(sf_randPoisson, 19);
    EXPECT_EQ(SjlAFunkNr(u"mdet"), sAf_det);
    EXPECT_EQ(SjlAFunkNr(u"interpol"), 4);
    EXPECT_EQ(SjlFunkNr(u"spectrum"), tsf_spctrm);
    EXPECT_EQ(SjlFunkNr(u"permutation"), tsf_permute);
    EXPECT_EQ(tsf_permute, 22);
    EXPECT_EQ(KeywNr(u"pi"), kw_pi);
    EXPECT_EQ(kw_pi, 5);
    EXPECT_EQ(KeywNr(u"integrate"), 60);
    EXPECT_EQ(KeywNr(u"setrgb"), kw_SetRGB);
    EXPECT_EQ(KeywNr(u"integratemethod"), 69);
    EXPECT_EQ(kw_integratemethod, 69);
    // The lists are separate: sin is function 4 but no keyword.
    EXPECT_EQ(KeywNr(u"sin"), 0);
    // A name must match in full, so neither a beginning of sin nor a longer word starting with it
    // is found.
    EXPECT_EQ(FunkNr(u"si"), 0);
    EXPECT_EQ(FunkNr(u"sinx"), 0);
}

TEST(Vocabulary, OnlyAsciiLettersMatchWithoutCase)
{
    EXPECT_TRUE(SammeUdenAsciiCase(u"SetRGB", u"setrgb"));
    EXPECT_FALSE(SammeUdenAsciiCase(u"clgrøn", u"CLGRØN"));
    EXPECT_FALSE(SammeUdenAsciiCase(u"α", u"Α"));
    EXPECT_FALSE(SammeUdenAsciiCase(u"ab", u"abc"));
    // "@" and "`" sit next to the letters in ASCII; case folding must not touch them.
    EXPECT_FALSE(SammeUdenAsciiCase(u"@", u"`"));
    // Each pair differs by 32, just as an upper case letter does from its lower case one, so
    // folding by that bit without a check for letters would make them equal.
    EXPECT_FALSE(SammeUdenAsciiCase(u"[", u"{"));
}

TEST(Vocabulary, Colours)
{
    EXPECT_EQ(FarveNr(u"clblack"), 1);
    // A colour can have several names with the same number, here an English and a Danish one.
    EXPECT_EQ(FarveNr(u"CLSORT"), 1);
    EXPECT_EQ(FarveNr(u"clnavy"), 5);
    EXPECT_EQ(FarveNr(u"clMarineblå"), 5);
    EXPECT_EQ(FarveNr(u"CLGRøN"), 3);
    // Only ASCII letters fold here, so the ø must be written in lower case: CLGRøN is found as 3,
    // but CLGRØN is not.
    EXPECT_EQ(FarveNr(u"CLGRØN"), 0);
    EXPECT_EQ(FarveNr(u"cllime"), 11);
    EXPECT_EQ(FarveNr(u"claqua"), 15);
    EXPECT_EQ(FarveNr(u"clhvid"), 16);
    EXPECT_EQ(FarveNr(u"clwhite"), 16);
    EXPECT_EQ(FarveNr(u"white"), 0);
    EXPECT_EQ(FarveNavnDansk(10), QStringLiteral("clrød"));
    EXPECT_EQ(FarveNavnEngelsk(14), QStringLiteral("clfuchsia"));
    EXPECT_TRUE(FarveNavnDansk(17).isEmpty());
}

TEST(Vocabulary, WeekdaysMonthsAndElements)
{
    struct Case {
        const char16_t* text;
        bool (*lookup)(QStringView, Integer&);
        Integer n;
    };
    // Weekdays accept Ø as well as ø, unlike the colours. Element symbols must have their exact
    // case, so Fe gives 26 while fe and FE give nothing.
    const Case cases[] = {
        {u"mandag", UgedagNr, 1},   {u"MANDAG", UgedagNr, 1},   {u"LØRDAG", UgedagNr, 6},
        {u"SØNDAG", UgedagNr, 7},   {u"lØrdag", UgedagNr, 6},   {u"SøNDAG", UgedagNr, 7},
        {u"SØNDAg", UgedagNr, 7},   {u"Lørdag", UgedagNr, 6},   {u"monday", UgedagNr, 0},
        {u"", UgedagNr, 0},         {u"januar", MaanedNr, 1},   {u"MAJ", MaanedNr, 5},
        {u"December", MaanedNr, 12}, {u"jan", MaanedNr, 0},     {u"H", GrundstofNr, 1},
        {u"Fe", GrundstofNr, 26},   {u"Lr", GrundstofNr, 103},  {u"Uuo", GrundstofNr, 0},
        {u"fe", GrundstofNr, 0},    {u"FE", GrundstofNr, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that a failed lookup writes 0 to n rather than leaving it alone.
        Integer n = -1;
        EXPECT_EQ(c.lookup(QStringView(c.text), n), c.n != 0) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(n, c.n) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(Vocabulary, ListIndexRanges)
{
    EXPECT_TRUE(ListeIndeksOk('g', 1));
    // The upper limits agree with the lookups above: 103 is Lr, 12 is December and 7 is søndag.
    // The list letter itself is case-sensitive, so G is refused.
    EXPECT_TRUE(ListeIndeksOk('g', 103));
    EXPECT_FALSE(ListeIndeksOk('g', 104));
    EXPECT_FALSE(ListeIndeksOk('g', 0));
    EXPECT_TRUE(ListeIndeksOk('m', 12));
    EXPECT_FALSE(ListeIndeksOk('m', 13));
    EXPECT_TRUE(ListeIndeksOk('w', 7));
    EXPECT_FALSE(ListeIndeksOk('w', 8));
    EXPECT_FALSE(ListeIndeksOk('G', 1));
    EXPECT_FALSE(ListeIndeksOk('u', 1));
}

TEST(Vocabulary, ColumnFunctionSignatures)
{
    // For seq the four letters match the four arguments of a call such as seq(i^2, i, 1, 4).
    // Number 23 lies just past tsf_permute, the 22nd, and gives an empty signature like
    // tsf_ukendt.
    const std::pair<tSjlFunc_nr, const char*> cases[] = {
        {tsf_ukendt, ""},         {tsf_seq, "uxuu"},     {tsf_sort, "sb"},
        {tsf_nint, "ssi"},        {tsf_ndif, "ssii"},    {tsf_mmult, "ssiii"},
        {tsf_zeroes, "uxuuu"},    {tsf_spctrm, "sb"},    {tsf_intersects, "uuxuuu"},
        {tsf_mtranspose, "sii"},  {tsf_permute, "s"},    {tSjlFunc_nr(23), ""},
    };
    for (const auto& [f, signature] : cases) {
        // The old content must be replaced even when the function has no signature.
        QString s = QStringLiteral("stale");
        SjlFuncParTyper(f, s);
        EXPECT_EQ(s, QString::fromLatin1(signature)) << int(f);
    }
}

TEST(Vocabulary, ColumnStatisticIdsOfFunctions)
{
    const std::pair<tfunc_nr, Word> cases[] = {
        {tf_cmax, 0},      {tf_cmin, 1},          {tf_number, 2},    {tf_sum, 3},
        {tf_number2, 5},   {tf_sumOfProd, 6},     {tf_mean, 12},     {tf_sdev, 13},
        {tf_slope, 20},    {tf_regcoeff, 21},     {tf_intercept, 22}, {tf_ussSlope, 23},
        {tf_ussIntercept, 24},
    };
    for (const auto& [f, id] : cases) {
        Word got = 99;
        EXPECT_TRUE(FunkTilColfId(f, got)) << int(f);
        EXPECT_EQ(got, id) << int(f);
    }
    for (tfunc_nr f : {tf_ukendt, tf_sin, tf_max, tf_prev, tf_random}) {
        // A failed call overwrites the 99 with 0, which is also the id of tf_cmax, so only the
        // return value tells the two apart.
        Word got = 99;
        EXPECT_FALSE(FunkTilColfId(f, got)) << int(f);
        EXPECT_EQ(got, 0);
    }
    // The ids are chosen around the places where the number of columns changes: 4 takes one and 5
    // takes two, then 19 takes one and 20 takes two. Ids 20 to 24 belong to the functions from
    // tf_slope to tf_ussIntercept.
    EXPECT_EQ(ColfSjlAntal(0), 1);
    EXPECT_EQ(ColfSjlAntal(4), 1);
    EXPECT_EQ(ColfSjlAntal(5), 2);
    EXPECT_EQ(ColfSjlAntal(6), 2);
    EXPECT_EQ(ColfSjlAntal(10), 1);
    EXPECT_EQ(ColfSjlAntal(13), 1);
    EXPECT_EQ(ColfSjlAntal(19), 1);
    EXPECT_EQ(ColfSjlAntal(20), 2);
    EXPECT_EQ(ColfSjlAntal(24), 2);
}
