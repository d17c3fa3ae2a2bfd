/*
 * Runs formula texts through the scanner and its helpers and compares what comes back with tables
 * of expected results. The token table takes one path: Dump calls ScanSym until the end token,
 * Describe turns each token into a short text, and the joined line is compared as a whole. Other
 * tests call NextSym directly with the same output variables from scan to scan, since what a scan
 * leaves alone matters as much as what it sets. The helper tests cover numbers, names, lists,
 * ranges and quoted text, and their refusals. Positions in the text count from 1, while indexes
 * into a list of names count from 0.
 */
#include "engine/expr/scanner.h"

#include "support/qtprint.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The kind's numeric value is the index, so the names must stand in the order of tSymtyp. A kind
// inserted in the middle shifts the later names, and one beyond the 17 names would read past the
// array.
const char* KindName(tSymtyp t)
{
    static const char* const names[] = {"?",   "eof", "num", "func", "spc", "sjlA", "sjl", "kw",  "id",
                                        "asg", "rel", "com", "tab",  "nl",  "spec", "sep", "dec"};
    return names[t];
}

// One token as "pos:len kind parameter": numbers show their value ("^" when superscript,
// "bad" when invalid), identifiers their text, the numbered kinds their number.
std::string Describe(const QString& s, const tSym& t)
{
    std::string d = std::to_string(t.pos) + ":" + std::to_string(t.len) + " " + KindName(t.typ);
    switch (t.typ) {
    case sym_number:
        // An invalid number returns before its value is read, so the expected text does not depend
        // on what ParDouble holds. "1.2.3" starts with "1:4 num bad".
        if (!t.par.valid)
            return d + " bad";
        // Seventeen significant digits tell any two doubles apart, and the g format drops trailing
        // zeros, so 5 prints as "5" and 7.250 as "7.25".
        return d + " " + (t.par.isHigh ? "^" : "") + QString::number(t.par.ParDouble, 'g', 17).toStdString();
    case sym_Ident:
        // Token positions count from 1 and mid counts from 0. In "π πr" the name at 3 with length
        // 2 is mid(2, 2).
        return d + " " + s.mid(t.pos - 1, t.len).toStdString();
    case sym_func: case sym_spcfunc: case sym_sjlAfunc: case sym_sjlFunc: case Sym_Keyw:
    case Sym_Assign: case Sym_Relation: case Sym_Comment: case Sym_Spec:
        return d + " " + std::to_string(t.par.ParInt);
    // Line ends, tabs, separators and unknown characters carry no number worth showing, so
    // position, length and kind are the whole description.
    default:
        return d;
    }
}

// Every token of s up to the end, separated by " | ".
std::string Dump(const QString& s)
{
    std::string out;
    // ScanSym reads its starting point from next and moves it past the token, so the loop must
    // hand the same variable back untouched. A start of 0 means the first character, just as 1
    // does.
    int next = 0;
    // A scan that stops advancing would otherwise loop forever. After 1000 tokens the result gets
    // an ending that no table row contains, so the test fails instead of hanging.
    for (int guard = 0; guard < 1000; ++guard) {
        const tSym t = ScanSym(s, next);
        // The end is tested before anything is appended, so empty and blank texts dump as an empty
        // string and no row lists an end token.
        if (t.Er(sym_eof))
            return out;
        if (!out.empty())
            out += " | ";
        out += Describe(s, t);
    }
    return out + " | ...runaway";
}

// The text is UTF-16, so positions and lengths count 16-bit units. Identifiers are dumped as
// UTF-8, so the expected string must be UTF-8 too.
struct DumpCase {
    const char16_t* text;
    const char* tokens;
};

// Expected tokens follow the scanner's choices, not ordinary notation. A point followed by another
// point ends a number: "1.5..2.5" gives 1.5 at 1, the range sign at 4 and 2.5 at 6. A raised ⁻¹
// joins a name only where an inverse exists: sin⁻¹ is one token of length 5, while ln⁻¹ is ln and
// then the number -1. "=<" is two relations, "<=" one. Comment signs are tokens of their own and
// the text between them is still scanned, so skipping it is left to the caller.
const DumpCase dumpCases[] = {
    // Numbers: ranges, trailing and leading points, no exponent notation.
    {u"  sin⁻¹(x)", "3:5 func 29 | 8:1 spec 0 | 9:1 id x | 10:1 spec 1"},
    {u"1..5", "1:1 num 1 | 2:2 spec 23 | 4:1 num 5"},
    {u"..5", "1:2 spec 23 | 3:1 num 5"},
    {u"1.5..2.5", "1:3 num 1.5 | 4:2 spec 23 | 6:3 num 2.5"},
    {u"1.2.3", "1:4 num bad | 5:1 num 3"},
    {u"1E5", "1:1 num 1 | 2:2 id E5"},
    {u"1e-5", "1:1 num 1 | 2:1 id e | 3:1 spec 10 | 4:1 num 5"},
    {u"5. .5 . 007.250", "1:2 num 5 | 4:2 num 0.5 | 7:1 num 0 | 9:7 num 7.25"},
    {u"1,5", "1:1 num 1 | 2:1 sep | 3:1 num 5"},
    {u"123456789012345678901234567890", "1:30 num 1.2345678901234568e+29"},
    // Superscript numbers.
    {u"³", "1:1 num ^3"},
    {u"⁻²", "1:2 num ^-2"},
    {u"⁺¹²", "1:3 num ^12"},
    {u"x²⁰", "1:1 id x | 2:2 num ^20"},
    {u"⁻", "1:1 num bad"},
    {u"⁻⁺", "1:1 num bad | 2:1 num bad"},
    {u"²ⁱ³", "1:2 num bad | 3:1 num ^3"},
    {u"2⋅10⁻³", "1:1 num 2 | 2:1 spec 11 | 3:2 num 10 | 5:2 num ^-3"},
    {u"⁹⁹⁹⁹⁹⁹⁹⁹⁹⁹⁹", "1:11 num bad"},
    {u"²¹⁴⁷⁴⁸³⁶⁴⁷", "1:10 num ^2147483647"},
    // Names: ASCII case ignored for built-in names only, "⁻¹" suffixes, Φ π Σ.
    {u"SIN Sin sin", "1:3 func 4 | 5:3 func 4 | 9:3 func 4"},
    {u"Æble æble cos2 x₁ _a1", "1:4 id Æble | 6:4 id æble | 11:4 id cos2 | 16:2 id x₁ | 19:3 id _a1"},
    {u"cos⁻¹ tan⁻¹ PHI⁻¹ ln⁻¹", "1:5 func 30 | 7:5 func 31 | 13:5 func 36 | 19:2 func 1 | 21:2 num ^-1"},
    {u"cos⁻²", "1:3 func 3 | 4:2 num ^-2"},
    {u"π πr Σ Φ Φ⁻¹ Φx", "1:1 kw 5 | 3:2 id πr | 6:1 func 12 | 8:1 func 14 | 10:3 func 36 | 14:2 id Φx"},
    {u"erf RandPoisson mdet interpol seq permutation",
     "1:3 spc 1 | 5:11 spc 19 | 17:4 sjlA 1 | 22:8 sjlA 4 | 31:3 sjl 1 | 35:11 sjl 22"},
    {u"if integrate ∫ setrgb INTEGRATEMETHOD", "1:2 kw 1 | 4:9 kw 60 | 14:1 kw 60 | 16:6 kw 43 | 23:15 kw 69"},
    // Relations and assignments.
    {u":= :+ :- :* :⋅ :/ : = :·", "1:2 asg 0 | 4:2 asg 1 | 7:2 asg 2 | 10:2 asg 3 | 13:2 asg 3 | 16:2 asg 4 | "
                                  "19:1 spec 27 | 21:1 rel 0 | 23:1 spec 27 | 24:1 spec 11"},
    {u"<> =< <= >= < > = ≤ ≥ ≠ =>", "1:2 rel 3 | 4:1 rel 0 | 5:1 rel 1 | 7:2 rel 2 | 10:2 rel 5 | 13:1 rel 1 | "
                                   "15:1 rel 4 | 17:1 rel 0 | 19:1 rel 2 | 21:1 rel 5 | 23:1 rel 3 | "
                                   "25:1 rel 0 | 26:1 rel 4"},
    // Comments.
    {u"(* a *) { b } // c", "1:2 com 1 | 4:1 id a | 6:2 com 3 | 9:1 com 0 | 11:1 id b | 13:1 com 2 | "
                            "15:2 com 4 | 18:1 id c"},
    {u"( *)", "1:1 spec 0 | 3:2 com 3"},
    // Special characters.
    {u"()[]#'!%+-*/^~§&|±½?°£$¤;·⋅√",
     "1:1 spec 0 | 2:1 spec 1 | 3:1 spec 2 | 4:1 spec 3 | 5:1 spec 4 | 6:1 spec 5 | 7:1 spec 7 | "
     "8:1 spec 8 | 9:1 spec 9 | 10:1 spec 10 | 11:1 spec 11 | 12:1 spec 12 | 13:1 spec 14 | "
     "14:1 spec 13 | 15:1 spec 13 | 16:1 spec 16 | 17:1 spec 17 | 18:1 spec 18 | 19:1 spec 15 | "
     "20:1 spec 20 | 21:1 spec 21 | 22:1 spec 24 | 23:1 spec 25 | 24:1 spec 26 | 25:1 spec 28 | "
     "26:1 spec 11 | 27:1 spec 11 | 28:1 spec 22"},
    {u"\"a\" @ é", "1:1 ? | 2:1 id a | 3:1 ? | 5:1 ? | 7:1 ?"},
    // Tabs, line ends and blanks: only U+0020 is skipped.
    {u"a\r\nb\rc\nd\te", "1:1 id a | 2:2 nl | 4:1 id b | 5:1 nl | 6:1 id c | 7:1 nl | 8:1 id d | 9:1 tab | 10:1 id e"},
    {u"\n\r", "1:1 nl | 2:1 nl"},
    {u"a\u00A0b", "1:1 id a | 2:1 ? | 3:1 id b"},
    {u"   ", ""},
    {u"", ""},
};

}  // namespace

TEST(Scanner, TokenDumps)
{
    for (const DumpCase& c : dumpCases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(Dump(text), c.tokens) << "text: " << text.toStdString();
    }
}

// NextSym moves pos to the first character of the token it finds, not past it. A caller who wants
// the next token must add len first, unlike with ScanSym.
TEST(Scanner, StartPositionAndEnd)
{
    const QString s = QStringLiteral("ab + c");
    tSymParam par;
    tSymtyp typ = sym_ukendt;
    // A length of -1 cannot come from a scan, so a call that forgets to set len is caught.
    int len = -1;
    for (int start : {0, 1}) {
        int pos = start;
        NextSym(s, pos, len, typ, par);
        EXPECT_EQ(pos, 1);
        EXPECT_EQ(len, 2);
        EXPECT_EQ(typ, sym_Ident);
    }
    int pos = 3;  // from the blank before "+"
    NextSym(s, pos, len, typ, par);
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(typ, Sym_Spec);
    // The text has six characters, so 7 is the first position after it. The end token has length
    // 0.
    pos = 7;
    NextSym(s, pos, len, typ, par);
    EXPECT_EQ(typ, sym_eof);
    EXPECT_EQ(len, 0);
    // A null string has no first character, so even position 1 is already the end.
    pos = 1;
    NextSym(QString(), pos, len, typ, par);
    EXPECT_EQ(typ, sym_eof);
}

// One parameter record serves several scans, and a scan writes just some of its fields. The kind
// must be looked at before a field is read, since the others may hold values from an earlier
// token.
TEST(Scanner, FieldsOfOtherKindsKeepTheirValues)
{
    tSymParam par;
    par.ParDouble = 7.5;
    par.ParInt = 42;
    par.isHigh = true;
    par.valid = true;
    int pos = 1, len = 0;
    tSymtyp typ = sym_ukendt;
    NextSym(QStringLiteral("+"), pos, len, typ, par);
    // The plus sign stores its number in ParInt and leaves the 7.5 in ParDouble.
    EXPECT_EQ(par.ParInt, ts_plus);
    EXPECT_EQ(par.ParDouble, 7.5);
    EXPECT_FALSE(par.isHigh);  // reset by every scan
    pos = 1;
    NextSym(QStringLiteral("2"), pos, len, typ, par);
    EXPECT_EQ(par.ParDouble, 2);
    // Scanning "2" replaced ParDouble, but ParInt still holds the number of the plus sign scanned
    // before it.
    EXPECT_EQ(par.ParInt, ts_plus);
    pos = 1;
    NextSym(QStringLiteral("sin"), pos, len, typ, par);
    EXPECT_TRUE(par.valid);
    pos = 1;
    NextSym(QStringLiteral("x"), pos, len, typ, par);
    EXPECT_EQ(typ, sym_Ident);
    // A plain name is a proper token and still leaves valid false, so valid alone does not tell
    // whether a scan succeeded.
    EXPECT_FALSE(par.valid);
}

TEST(Scanner, TooLongTextIsOneUnknownTokenNeverAWrappedScan)
{
    // The limit itself is still allowed: 65535 letters come back as one ordinary identifier.
    const QString longest(MaxScanLaengde, u'a');
    EXPECT_FALSE(ScanTekstForLang(longest));
    EXPECT_EQ(Dump(longest), "1:65535 id " + longest.toStdString());

    // Two more characters make 65537, which in 16 bits would wrap to 1. The whole text must come
    // back as a single unknown token, with its length uncut, and the next scan must find the end.
    const QString tooLong = longest + QStringLiteral("+b");
    EXPECT_TRUE(ScanTekstForLang(tooLong));
    int next = 0;
    tSym t = ScanSym(tooLong, next);
    EXPECT_EQ(t.typ, sym_ukendt);
    EXPECT_FALSE(t.par.valid);
    EXPECT_EQ(t.pos, 1);
    EXPECT_EQ(t.len, tooLong.size());
    EXPECT_TRUE(ScanSym(tooLong, next).Er(sym_eof));
    // From the middle too: the rest is one token, and the position never wraps.
    next = 70000 - 5;
    const QString longer(70000, u'x');
    t = ScanSym(longer, next);
    // Characters 69995 to 70000 remain, six in all, so the token ends at 69995 + 6 = 70001, the
    // first position after the text.
    EXPECT_EQ(t.pos, 69995);
    EXPECT_EQ(t.Slut(), 70001);
    EXPECT_TRUE(ScanSym(longer, next).Er(sym_eof));

    // ErIdentifier may rewrite its argument, so it gets a copy that can be changed.
    QString id = tooLong;
    EXPECT_FALSE(ErIdentifier(id));
    double x = 0;
    EXPECT_FALSE(ErEtTal(QString(70000, u'1'), x));
}

// The whole text must be one number, with blanks around it and at most one ordinary minus in
// front; an ordinary plus is refused. A raised number brings its own sign, so "-⁻²" is -(-2) = 2.
TEST(ScannerHelpers, OneNumber)
{
    struct Case {
        const char16_t* text;
        bool ok;
        double x;
    };
    const Case cases[] = {
        {u"5", true, 5},      {u"-5", true, -5},   {u" - 2.5 ", true, -2.5}, {u"²", true, 2},
        {u"-⁻²", true, 2},    {u"5.", true, 5},    {u"5x", false, 0},       {u"", false, 0},
        {u"--5", false, 0},   {u"1..2", false, 0}, {u"+5", false, 0},       {u"1.2.3", false, 0},
        {u"5 5", false, 0},   {u"-", false, 0},
    };
    for (const Case& c : cases) {
        double x = 12345;
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ErEtTal(text, x), c.ok) << text.toStdString();
        // The value is compared on success alone, so these cases promise nothing about x after a
        // refusal.
        if (c.ok) {
            EXPECT_EQ(x, c.x) << text.toStdString();
        }
    }
    int pos = 0;
    double x = 0;
    bool ok = false;
    ScanTalOk(QStringLiteral("-3, 4"), pos, x, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(x, -3);
    // ScanTalOk accepts a number with more text after it and leaves pos on the first character it
    // did not use. In "-3, 4" that is the comma at 3.
    EXPECT_EQ(pos, 3);
}

// The accepted form is a number, optionally followed by a multiplication sign, ten and a raised
// power, with nothing after it. Ten is judged by value, so "10.0" passes. Results must be finite:
// 9⋅10³⁰⁸ exceeds the largest double, about 1.8e308, while 2⋅10⁻³⁰⁸ lies below the smallest normal
// one and still passes.
TEST(ScannerHelpers, NumberWithPowerOfTen)
{
    struct Case {
        const char16_t* text;
        bool ok;
        double x;
    };
    const Case cases[] = {
        {u"3", true, 3},
        {u"-1.5⋅10⁻³", true, -1.5e-3},
        {u"2*10³", true, 2000},
        {u"2·10²", true, 200},
        {u" 2 ⋅ 10 ⁺³ ", true, 2000},
        {u"2⋅10", false, 0},
        {u"2⋅10^3", false, 0},
        {u"2⋅11³", false, 0},
        {u"2⋅10³x", false, 0},
        {u"2⋅²", false, 0},
        {u"2⋅10²⋅10²", false, 0},
        {u"2⋅10.0³", true, 2000},
        {u"2⋅10³³⁰⁸", false, 0},   // the power overflows
        {u"9⋅10³⁰⁸", false, 0},    // the product overflows
        {u"2⋅10¹⁰⁰", true, 2e100},
        {u"2⋅10⁻³⁰⁸", true, 2e-308},
        {u"x", false, 0},
        {u"", false, 0},
        {u"sin(2)", false, 0},
    };
    for (const Case& c : cases) {
        double x = 12345;
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(TalMedPotensOk(text, x), c.ok) << text.toStdString();
        // A refusal must leave x as it was, here 12345, so a caller can keep an old value when the
        // typed text is wrong.
        EXPECT_DOUBLE_EQ(x, c.ok ? c.x : 12345) << text.toStdString();
    }
    // Small powers of ten are exact: the typed text and the value agree to the last bit.
    double x = 0;
    ASSERT_TRUE(TalMedPotensOk(QStringLiteral("2⋅10³"), x));
    EXPECT_EQ(x, 2000);
    ASSERT_TRUE(TalMedPotensOk(QStringLiteral("-1.5⋅10⁻³"), x));
    // Multiplying by 0.001, itself already rounded, could miss the last bit. Both 1.5 and 1000 are
    // exact, so a single division gives the double nearest to 0.0015.
    EXPECT_EQ(x, -0.0015);
    ASSERT_TRUE(TalMedPotensOk(QStringLiteral("6.02214076⋅10²²"), x));
    // 10²² is the largest power of ten that a double holds exactly.
    EXPECT_EQ(x, 6.02214076e22);
}

// The text is both input and output: success strips the outer blanks. Built-in names such as sin,
// if and π are refused, and a leading tab is not stripped, so "\ta" fails.
TEST(ScannerHelpers, Identifier)
{
    const std::pair<const char16_t*, const char16_t*> good[] = {
        {u" abc ", u"abc"}, {u"x₁", u"x₁"}, {u"a1", u"a1"}, {u"Æble", u"Æble"}, {u"πr", u"πr"}};
    for (const auto& [text, result] : good) {
        QString s = QString::fromUtf16(text);
        EXPECT_TRUE(ErIdentifier(s)) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(s, QString::fromUtf16(result));
    }
    for (const char16_t* text : {u"sin", u"a b", u"Φ", u"π", u"1a", u"a+", u"if", u"\ta"}) {
        QString s = QString::fromUtf16(text);
        EXPECT_FALSE(ErIdentifier(s)) << s.toStdString();
        EXPECT_EQ(s, QString::fromUtf16(text));
    }
    // Blank text is the exception to the unchanged refusals above: the answer is false, yet the
    // string comes back empty.
    QString blank = QStringLiteral("   ");
    EXPECT_FALSE(ErIdentifier(blank));
    EXPECT_TRUE(blank.isEmpty());

    EXPECT_TRUE(ErSjlFunkFormel(QStringLiteral(" seq(1, x, 2, 3)")));
    EXPECT_TRUE(ErSjlFunkFormel(QStringLiteral("SORT(a, 1)")));
    EXPECT_FALSE(ErSjlFunkFormel(QStringLiteral("sin(x)")));
    // The list function must come first in the formula; one further in does not count.
    EXPECT_FALSE(ErSjlFunkFormel(QStringLiteral("a + seq(1,x,2,3)")));
}

// The split is at the first separator, which is dropped; later ones stay in the second part. "abc"
// and "abc§" give the same two parts, so the result does not show whether a separator was there.
TEST(ScannerHelpers, SplitAtCharacter)
{
    QString before, after;
    DelVedTegn(QStringLiteral("a§b§c"), before, after, u'§');
    EXPECT_EQ(before, QStringLiteral("a"));
    EXPECT_EQ(after, QStringLiteral("b§c"));
    DelVedTegn(QStringLiteral("abc"), before, after, u'§');
    EXPECT_EQ(before, QStringLiteral("abc"));
    // The call before left "b§c" here, so the second part must be cleared when there is no
    // separator.
    EXPECT_TRUE(after.isEmpty());
    DelVedTegn(QStringLiteral("abc§"), before, after, u'§');
    EXPECT_EQ(before, QStringLiteral("abc"));
    EXPECT_TRUE(after.isEmpty());
}

// Names are compared whole and with case. Parentheses and commas may be missing, but the search
// stops at something that is not a name: in "(x, 2, y)" the y is not reached.
TEST(ScannerHelpers, NameInList)
{
    struct Case {
        const char16_t* name;
        const char16_t* list;
        bool found;
        Word pos;
    };
    const Case cases[] = {
        {u"y", u"(x, y, z)", true, 1},  {u"x", u"(x, y, z)", true, 0}, {u"z", u"x y z", true, 2},
        {u"x", u"(X)", false, 0},       {u"x", u"", false, 0},         {u"y", u"(x, 2, y)", false, 0},
        {u"y", u"(x, y", true, 1},      {u"ab", u"(a, abc)", false, 0},
    };
    for (const Case& c : cases) {
        Word pos = 99;
        EXPECT_EQ(NavnIListe(QString::fromUtf16(c.name), QString::fromUtf16(c.list), pos), c.found)
            << QString::fromUtf16(c.list).toStdString();
        // The position means something only when the name was found.
        if (c.found) {
            EXPECT_EQ(pos, c.pos) << QString::fromUtf16(c.list).toStdString();
        }
    }
}

// Either no list at all or a full one is accepted: "g" has zero parameters, while "f()" is
// refused. The list is returned with its parentheses and inner blanks.
TEST(ScannerHelpers, NameAndParameters)
{
    QString name, params;
    Word count = 99;
    EXPECT_TRUE(NavnOgParamsOk(QStringLiteral("f(x, y)"), name, params, count));
    EXPECT_EQ(name, QStringLiteral("f"));
    EXPECT_EQ(params, QStringLiteral("(x, y)"));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(NavnOgParamsOk(QStringLiteral(" g "), name, params, count));
    EXPECT_EQ(name, QStringLiteral("g"));
    // The output still held "(x, y)" from the call before, so a name without a list must empty it.
    EXPECT_TRUE(params.isEmpty());
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(NavnOgParamsOk(QStringLiteral("h(t)"), name, params, count));
    EXPECT_EQ(count, 1);
    for (const char* bad : {"f()", "f(x,)", "f(x y)", "f(x) z", "sin(x)", "f(1)", "f(x", "2", "", "f x"})
        EXPECT_FALSE(NavnOgParamsOk(QString::fromLatin1(bad), name, params, count)) << bad;
}

// The position must be that of the opening parenthesis, 4 in "sum(a, b) + 1", and the number of
// names must match exactly. Text after the closing parenthesis is ignored.
TEST(ScannerHelpers, ParameterListOfAggregate)
{
    const QString s = QStringLiteral("sum(a, b) + 1");
    QString list;
    EXPECT_TRUE(ParamListeOk(s, 4, 2, list));
    EXPECT_EQ(list, QStringLiteral("(a, b)"));
    EXPECT_FALSE(ParamListeOk(s, 4, 1, list));
    EXPECT_FALSE(ParamListeOk(s, 4, 3, list));
    EXPECT_FALSE(ParamListeOk(s, 4, 0, list));
    EXPECT_FALSE(ParamListeOk(s, 1, 2, list));
    EXPECT_TRUE(ParamListeOk(QStringLiteral("mean( a )"), 5, 1, list));
    EXPECT_EQ(list, QStringLiteral("( a )"));
    EXPECT_FALSE(ParamListeOk(QStringLiteral("mean(a+1)"), 5, 1, list));
}

TEST(ScannerHelpers, NthParameter)
{
    QString name;
    EXPECT_TRUE(NteParam(QStringLiteral("(a, b, c)"), 0, name));
    EXPECT_EQ(name, QStringLiteral("a"));
    EXPECT_TRUE(NteParam(QStringLiteral("(a, b, c)"), 2, name));
    EXPECT_EQ(name, QStringLiteral("c"));
    EXPECT_FALSE(NteParam(QStringLiteral("(a, b, c)"), 3, name));
    EXPECT_TRUE(NteParam(QStringLiteral("a,b"), 1, name));
    EXPECT_EQ(name, QStringLiteral("b"));
    EXPECT_FALSE(NteParam(QStringLiteral("()"), 0, name));
    // 65535 is the largest 16-bit number, where adding one gives 0; such an index must not end up
    // pointing at a name.
    EXPECT_FALSE(NteParam(QStringLiteral("(a, b)"), 65535, name));
}

// The split is at the first comma outside parentheses, so the one within "f(a,b)" is passed over.
// The rest keeps its leading blank and later commas, ready for another call.
TEST(ScannerHelpers, SplitAtListSeparator)
{
    QString first, rest;
    EXPECT_TRUE(DelVedListeSep(QStringLiteral("f(a,b), c, d"), first, rest));
    EXPECT_EQ(first, QStringLiteral("f(a,b)"));
    EXPECT_EQ(rest, QStringLiteral(" c, d"));
    EXPECT_TRUE(DelVedListeSep(QStringLiteral(",x"), first, rest));
    // An empty first part is a success here, so the return value, not an empty string, tells
    // whether a separator was found.
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(rest, QStringLiteral("x"));
    for (const char* bad : {"a", "   ", "", "a), b", "(a, b", "f(a,b)"}) {
        EXPECT_FALSE(DelVedListeSep(QString::fromLatin1(bad), first, rest)) << bad;
        // A refusal clears both outputs, even though the successful call above left "x" in the
        // rest.
        EXPECT_TRUE(first.isEmpty() && rest.isEmpty()) << bad;
    }
}

TEST(ScannerHelpers, NumberRange)
{
    double a = 0, b = 0;
    EXPECT_TRUE(TalIntervalOk(QStringLiteral("1..5"), a, b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 5);
    EXPECT_TRUE(TalIntervalOk(QStringLiteral(" -1 .. -2.5 "), a, b));
    EXPECT_EQ(a, -1);
    // The ends come back as written, from -1 down to -2.5. A caller that needs them in rising
    // order must see to it.
    EXPECT_EQ(b, -2.5);
    for (const char* bad : {"1..", "..5", "1..5x", "1 5", "1..5..6", "a..b", ""})
        EXPECT_FALSE(TalIntervalOk(QString::fromLatin1(bad), a, b)) << bad;
}

// The expression and the two ends are returned as uncalculated text with their blanks, while the
// parameter name is stripped. The range may be left out, so success does not promise that start
// and end hold anything.
TEST(ScannerHelpers, CurveParameterRange)
{
    QString expr, pname, start, end;
    EXPECT_TRUE(ParamIntervalOk(QStringLiteral("sin(t) | t = 0 .. 2*pi"), expr, pname, start, end));
    EXPECT_EQ(expr, QStringLiteral("sin(t) "));
    EXPECT_EQ(pname, QStringLiteral("t"));
    EXPECT_EQ(start, QStringLiteral(" 0 "));
    EXPECT_EQ(end, QStringLiteral(" 2*pi"));

    EXPECT_TRUE(ParamIntervalOk(QStringLiteral("cos(u):u"), expr, pname, start, end));
    EXPECT_EQ(expr, QStringLiteral("cos(u)"));
    EXPECT_EQ(pname, QStringLiteral("u"));
    // The first call left " 0 " and " 2*pi" in these, so leaving out the range must empty them.
    EXPECT_TRUE(start.isEmpty() && end.isEmpty());

    EXPECT_TRUE(ParamIntervalOk(QStringLiteral("a:b | s = 1"), expr, pname, start, end));
    EXPECT_EQ(expr, QStringLiteral("a:b "));  // "|" is looked for before ":"
    EXPECT_EQ(pname, QStringLiteral("s"));
    // A single value after the equals sign is not a range; the call succeeds but the value is not
    // handed over.
    EXPECT_TRUE(start.isEmpty() && end.isEmpty());

    EXPECT_FALSE(ParamIntervalOk(QStringLiteral("sin(t)"), expr, pname, start, end));
    // Without a separator the answer is false, but the whole text is still delivered as the
    // expression.
    EXPECT_EQ(expr, QStringLiteral("sin(t)"));
    EXPECT_FALSE(ParamIntervalOk(QStringLiteral("x | 3"), expr, pname, start, end));
    EXPECT_FALSE(ParamIntervalOk(QStringLiteral("x | t + 1"), expr, pname, start, end));
    EXPECT_FALSE(ParamIntervalOk(QStringLiteral("x |"), expr, pname, start, end));
}

// The start is the position of the opening quote, and the length includes the quotes, so start
// plus length is where scanning goes on. Just the same kind of quote closes: the apostrophe in
// "h'i" is ordinary text.
TEST(ScannerHelpers, QuotedText)
{
    int len = -1;
    EXPECT_EQ(CitatTekst(QStringLiteral("'abc' x"), 1, len), QStringLiteral("abc"));
    EXPECT_EQ(len, 5);
    EXPECT_EQ(CitatTekst(QStringLiteral("say \"h'i\" ok"), 5, len), QStringLiteral("h'i"));
    EXPECT_EQ(len, 5);
    EXPECT_EQ(CitatTekst(QStringLiteral("''"), 1, len), QString());
    EXPECT_EQ(len, 2);
    // Without its closing quote the text runs to the end and keeps its last character.
    EXPECT_EQ(CitatTekst(QStringLiteral("x 'abc"), 3, len), QStringLiteral("abc"));
    EXPECT_EQ(len, 4);
    EXPECT_EQ(CitatTekst(QStringLiteral("'"), 1, len), QString());
    // The text is empty both here and for a closed pair; the length, 1 against 2, tells them
    // apart.
    EXPECT_EQ(len, 1);
    EXPECT_EQ(CitatLaengde(QStringLiteral("a'bc'd"), 2), 4);
    EXPECT_EQ(CitatLaengde(QStringLiteral("ab"), 3), 0);
}

// The length counts from start up to the character that ends the argument. Parentheses are
// balanced, so in "g(h(x)), y" the two closing ones are passed and the comma at 8 gives 7. A comma
// ends it even inside parentheses: "f(a,b)" gives 3, unlike the split at a list separator. Running
// out of text is not an end, so "abc" is not found, while starting on the comma itself gives
// length 0.
TEST(ScannerHelpers, EndOfArgument)
{
    struct Case {
        const char* text;
        int start;
        bool found;
        int len;
    };
    const Case cases[] = {
        {"a+b, c", 1, true, 3},   {"f(a,b)", 1, true, 3},    {"x+y(*c*)", 1, true, 3},
        {"a)b", 1, true, 1},      {"g(h(x)), y", 1, true, 7}, {"g(h(x)))", 1, true, 7},
        {"x;y", 1, true, 1},      {"x{c}", 1, true, 1},      {"ab, c", 2, true, 1},
        {"(a)", 1, false, 0},     {"abc", 1, false, 0},      {"", 1, false, 0},
        {"a, b", 2, true, 0},
    };
    for (const Case& c : cases) {
        int len = -1;
        EXPECT_EQ(FindSlutParentes(QString::fromLatin1(c.text), c.start, len), c.found) << c.text;
        if (c.found) {
            EXPECT_EQ(len, c.len) << c.text;
        }
    }
}
