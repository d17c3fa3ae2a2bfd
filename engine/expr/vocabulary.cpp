/*
 * Turns names into numbers and back by scanning constant tables in which a name's position carries
 * its meaning. Searches by name are linear and yield the index + 1, or 0 for a miss; lookups by
 * number check the range and then index directly. For functions and keywords the numbers equal the
 * enum values in the header, so a table and its enum must change together and keep the same order.
 * The functions at the end classify list indexes and column statistics. Nothing here holds mutable
 * state, so calls may come in any order.
 */
#include "engine/expr/vocabulary.h"

#include <array>

namespace {

// Each table lists its names in number order; the number of a name is its index + 1.
constexpr std::array<const char16_t*, FunkAntal> FunkTabel = {
    u"ln", u"abs", u"cos", u"sin", u"tan", u"exp", u"log", u"int", u"max", u"min",
    u"fac", u"sum", u"sqr", u"phi", u"odd", u"sqrt", u"sign", u"mean", u"sdev", u"cmax",
    u"cmin", u"prev", u"atan", u"asin", u"acos", u"round", u"slope", u"even", u"invsin", u"invcos",
    u"invtan", u"arcsin", u"arccos", u"arctan", u"random", u"invphi", u"number", u"number2",
    u"regcoeff", u"ussslope", u"intercept", u"sumofprod", u"ussintercept"};

// The fixed size makes a surplus name a compile error, but a missing one compiles and leaves a
// null pointer at the end, so SpcFunkAntal must follow the list.
constexpr std::array<const char16_t*, SpcFunkAntal> SpcFunkTabel = {
    u"erf", u"div", u"mod", u"erfc", u"bico", u"betai", u"gammp", u"gammq", u"fdistr", u"chisqr",
    u"gammln", u"bincdf", u"binpdf", u"roundto", u"randbin", u"randnorm", u"studentt",
    u"randgamma", u"randpoisson"};

constexpr std::array<const char16_t*, SjlAFunkAntal> SjlAFunkTabel = {
    u"mdet", u"polval", u"median", u"interpol"};

struct SjlFunk {
    const char16_t* navn;
    const char16_t* signatur;  // one parameter-type letter per parameter
};

// Position, not spelling, ties an entry to its enum value: "cint" is number 3, which is tsf_nint.
// The length of a signature is the parameter count, so "uxuu" gives seq four parameters.
constexpr std::array<SjlFunk, SjlFunkAntal> SjlFunkTabel = {{
    {u"seq", u"uxuu"},         {u"sort", u"sb"},         {u"cint", u"ssi"},
    {u"cdif", u"ssii"},        {u"lineq", u"ss"},        {u"mmult", u"ssiii"},
    {u"polfit", u"ssi"},       {u"poldiv", u"ss"},       {u"polmod", u"ss"},
    {u"poldif", u"s"},         {u"polint", u"su"},       {u"zeroes", u"uxuuu"},
    {u"smooth", u"su"},        {u"realfft", u"su"},      {u"minvers", u"s"},
    {u"polmult", u"ss"},       {u"spectrum", u"sb"},     {u"box5stat", u"s"},
    {u"polzeroes", u"s"},      {u"intersects", u"uuxuuu"}, {u"mtranspose", u"sii"},
    {u"permutation", u"s"},
}};

// KeywNavn returns the spelling used here: KeywNr finds number 43 as "setrgb" too, but the name
// comes back as "SetRGB".
constexpr std::array<const char16_t*, KeywAntal> KeywTabel = {
    u"if", u"do", u"to", u"or", u"pi", u"of", u"for", u"rk2", u"rk4", u"not",
    u"and", u"arc", u"then", u"else", u"next", u"step", u"stop", u"func", u"proc", u"line",
    u"plot", u"when", u"case", u"zero", u"while", u"endif", u"until", u"local", u"euler", u"model",
    u"pause", u"repeat", u"button", u"return", u"getdaq", u"outdaq", u"derive", u"circle",
    u"minpos", u"maxpos", u"moveto", u"lineto", u"SetRGB", u"endfunc", u"endproc", u"radians",
    u"degrees", u"stopdaq", u"endcase", u"setline", u"runtime", u"endwhile", u"trigpref",
    u"endmodel", u"startdaq", u"resetdaq", u"setcolor", u"polyline", u"fullline", u"integrate",
    u"otherwise", u"showvalue", u"hidebutton", u"showbutton", u"updaterate", u"singlevalue",
    u"clearwindow", u"selectwindow", u"integratemethod"};

constexpr std::array<const char16_t*, FarveAntal> FarveEngelsk = {
    u"clblack", u"clmaroon", u"clgreen", u"clolive", u"clNavy", u"clpurple", u"clteal", u"clgray",
    u"clsilver", u"clred", u"cllime", u"clyellow", u"clblue", u"clfuchsia", u"claqua", u"clwhite"};

// Runs parallel to FarveEngelsk: one index must mean one colour in both, as "clrød" and "clred" do
// at number 10.
constexpr std::array<const char16_t*, FarveAntal> FarveDansk = {
    u"clsort", u"clbrun", u"clgrøn", u"cloliven", u"clmarineblå", u"clviolet", u"clcyan",
    u"clgrå", u"clsølv", u"clrød", u"cllime", u"clgul", u"clblå", u"cllilla", u"claqua",
    u"clhvid"};

constexpr std::array<const char16_t*, UgedagAntal> UgedagTabel = {
    u"mandag", u"tirsdag", u"onsdag", u"torsdag", u"fredag", u"lørdag", u"søndag"};

constexpr std::array<const char16_t*, MaanedAntal> MaanedTabel = {
    u"januar", u"februar", u"marts", u"april", u"maj", u"juni", u"juli", u"august",
    u"september", u"oktober", u"november", u"december"};

constexpr std::array<const char16_t*, GrundstofAntal> GrundstofTabel = {
    u"H",  u"He", u"Li", u"Be", u"B",  u"C",  u"N",  u"O",  u"F",  u"Ne", u"Na", u"Mg", u"Al",
    u"Si", u"P",  u"S",  u"Cl", u"Ar", u"K",  u"Ca", u"Sc", u"Ti", u"V",  u"Cr", u"Mn", u"Fe",
    u"Co", u"Ni", u"Cu", u"Zn", u"Ga", u"Ge", u"As", u"Se", u"Br", u"Kr", u"Rb", u"Sr", u"Y",
    u"Zr", u"Nb", u"Mo", u"Tc", u"Ru", u"Rh", u"Pd", u"Ag", u"Cd", u"In", u"Sn", u"Sb", u"Te",
    u"I",  u"Xe", u"Cs", u"Ba", u"La", u"Ce", u"Pr", u"Nd", u"Pm", u"Sm", u"Eu", u"Gd", u"Tb",
    u"Dy", u"Ho", u"Er", u"Tm", u"Yb", u"Lu", u"Hf", u"Ta", u"W",  u"Re", u"Os", u"Ir", u"Pt",
    u"Au", u"Hg", u"Tl", u"Pb", u"Bi", u"Po", u"At", u"Rn", u"Fr", u"Ra", u"Ac", u"Th", u"Pa",
    u"U",  u"Np", u"Pu", u"Am", u"Cm", u"Bk", u"Cf", u"Es", u"Fm", u"Md", u"No", u"Lr"};

char16_t AsciiLower(char16_t c)
{
    // Adding 32 takes A (65) to a (97). Letters such as Ø and Å lie outside the range and pass
    // unchanged.
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// Linear search of a table with a given comparison; the position counted from 1, or 0.
template <std::size_t N, typename Same>
Word Position(const std::array<const char16_t*, N>& table, QStringView name, Same same)
{
    for (std::size_t i = 0; i < N; ++i)
        if (same(QStringView(table[i]), name))
            return Word(i + 1);
    return 0;
}

template <std::size_t N>
Word CaselessPosition(const std::array<const char16_t*, N>& table, QStringView name)
{
    return Position(table, name, SammeUdenAsciiCase);
}

template <std::size_t N>
QString NameAt(const std::array<const char16_t*, N>& table, Word n)
{
    // The range test comes first because n = 0 would otherwise index the element before the table.
    return (n >= 1 && n <= N) ? QString::fromUtf16(table[n - 1]) : QString();
}

bool SetFound(Word pos, Integer& n)
{
    // Assigned before the test, so a miss also overwrites the caller's old value, with 0.
    n = pos;
    return pos != 0;
}

}  // namespace

bool SammeUdenAsciiCase(QStringView a, QStringView b)
{
    // Sizes count UTF-16 units, so an "å" written as a plus a combining ring differs from the
    // single-character "å" in the tables. The test also keeps b[i] within bounds in the loop.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i].unicode()) != AsciiLower(b[i].unicode()))
            return false;
    return true;
}

Word FunkNr(QStringView name) { return CaselessPosition(FunkTabel, name); }
Word SpcFunkNr(QStringView name) { return CaselessPosition(SpcFunkTabel, name); }
Word SjlAFunkNr(QStringView name) { return CaselessPosition(SjlAFunkTabel, name); }
Word KeywNr(QStringView name) { return CaselessPosition(KeywTabel, name); }

// Has its own loop because the entries are SjlFunk structs, while Position takes arrays of plain
// name pointers. The numbering from 1 is the same.
Word SjlFunkNr(QStringView name)
{
    for (std::size_t i = 0; i < SjlFunkTabel.size(); ++i)
        if (SammeUdenAsciiCase(QStringView(SjlFunkTabel[i].navn), name))
            return Word(i + 1);
    return 0;
}

Word FarveNr(QStringView name)
{
    // Both languages are tried at each number, so "clsort" and "clblack" both give 1. "cllime" and
    // "claqua" stand in both tables, at the same number, so the order of the tests does not affect
    // the result.
    for (Word n = 1; n <= FarveAntal; ++n)
        if (SammeUdenAsciiCase(QStringView(FarveDansk[n - 1]), name) ||
            SammeUdenAsciiCase(QStringView(FarveEngelsk[n - 1]), name))
            return n;
    return 0;
}

QString FunkNavn(Word n) { return NameAt(FunkTabel, n); }
QString SpcFunkNavn(Word n) { return NameAt(SpcFunkTabel, n); }
QString SjlAFunkNavn(Word n) { return NameAt(SjlAFunkTabel, n); }
QString KeywNavn(Word n) { return NameAt(KeywTabel, n); }
QString FarveNavnEngelsk(Word n) { return NameAt(FarveEngelsk, n); }
QString FarveNavnDansk(Word n) { return NameAt(FarveDansk, n); }

QString SjlFunkNavn(Word n)
{
    return (n >= 1 && n <= SjlFunkAntal) ? QString::fromUtf16(SjlFunkTabel[n - 1].navn) : QString();
}

bool UgedagNr(QStringView s, Integer& n)
{
    QString t = s.toString();
    // The ASCII comparison would keep Ø and ø apart. "LØRDAG" becomes "LøRDAG" here, and the
    // caseless search then matches the remaining letters. The size test guards t[1] for texts of
    // fewer than two characters.
    if (t.size() >= 2 && t[1] == u'Ø')
        t[1] = u'ø';
    return SetFound(CaselessPosition(UgedagTabel, t), n);
}

bool MaanedNr(QStringView s, Integer& n)
{
    return SetFound(CaselessPosition(MaanedTabel, s), n);
}

bool GrundstofNr(QStringView s, Integer& n)
{
    // Case matters in symbols: "Co" gives 27, while "CO" is not found.
    const auto exact = [](QStringView a, QStringView b) { return a == b; };
    return SetFound(Position(GrundstofTabel, s, exact), n);
}

bool ListeIndeksOk(Word id, Word index)
{
    // id is the character code of the letter, and only the lower-case letters are known. The
    // limits are the table sizes, so an accepted index is also a valid number in its table: 103
    // passes for "g", 104 does not.
    switch (id) {
    case u'g': return index >= 1 && index <= GrundstofAntal;
    case u'm': return index >= 1 && index <= MaanedAntal;
    case u'w': return index >= 1 && index <= UgedagAntal;
    default: return false;
    }
}

void SjlFuncParTyper(tSjlFunc_nr f, QString& s)
{
    // s is replaced in both cases, so tsf_ukendt (0) clears whatever it held before.
    s = (f >= 1 && f <= SjlFunkAntal) ? QString::fromUtf16(SjlFunkTabel[f - 1].signatur) : QString();
}

bool FunkTilColfId(tfunc_nr f, Word& id)
{
    struct Map {
        tfunc_nr f;
        Word id;
    };
    // Three groups in this order: counters and sums, one-column and two-column statistics.
    static constexpr Map maps[] = {
        {tf_cmax, 0},      {tf_cmin, 1},      {tf_number, 2},     {tf_sum, 3},
        {tf_number2, 5},   {tf_sumOfProd, 6}, {tf_mean, 12},      {tf_sdev, 13},
        {tf_slope, 20},    {tf_regcoeff, 21}, {tf_intercept, 22}, {tf_ussSlope, 23},
        {tf_ussIntercept, 24}};
    // Several functions of the enum have no column statistic, so running through the whole list
    // without a match is a normal outcome.
    for (const Map& m : maps) {
        if (m.f == f) {
            id = m.id;
            return true;
        }
    }
    // 0 is also the genuine id of tf_cmax, so only the return value tells a miss from a match.
    id = 0;
    return false;
}

Word ColfSjlAntal(Word id)
{
    // Follows the id groups of FunkTilColfId: tf_sum (3) and tf_mean (12) take one column,
    // tf_number2 (5) and tf_slope (20) take two. A new id must be placed in the range that fits
    // its column count; ids are not validated, and one outside the one-column ranges gives 2.
    return (id < 5 || (id >= 10 && id <= 19)) ? 1 : 2;
}
