#include "engine/text/units.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/text/chartests.h"
#include "engine/numlib/guarded.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The vocabulary. Factors are exact as listed; names compare exactly, with letter case.

struct Symbol
{
    const char16_t* name;
    double factor;
};

const Symbol SingleLetters[] = {
    {u"m", 1}, {u"s", 1}, {u"A", 1}, {u"K", 1}, {u"N", 1}, {u"J", 1}, {u"W", 1},
    {u"C", 1}, {u"V", 1}, {u"F", 1}, {u"S", 1}, {u"T", 1}, {u"H", 1}, {u"\u03A9", 1},  // Ω
    {u"g", 0.001}, {u"d", 86400}, {u"h", 3600}, {u"L", 0.001}, {u"u", 1.6605387e-27},
    {u"t", 1000}, {u"R", 0.000258}, {u"c", 299792458}, {u"e", 1.60217733e-19},
};

const Symbol TwoLetters[] = {
    {u"kg", 1}, {u"Hz", 1}, {u"Pa", 1}, {u"Wb", 1}, {u"lm", 1}, {u"lx", 1},
    {u"Bq", 1}, {u"Gy", 1}, {u"Sv", 1}, {u"cd", 1}, {u"kr", 1},
    {u"ly", 9460730472580800}, {u"pc", 3.0857e16}, {u"AU", 149597870700},
    {u"AE", 149597870700}, {u"eV", 1.6021773e-19}, {u"hk", 735.499},
    {u"Wh", 3600}, {u"Ws", 1}, {u"Ci", 37000000000}, {u"hp", 745.7},
    {u"kp", 9.80665}, {u"mp", 1.672621555e-27}, {u"mn", 1.6749271018e-27},
    {u"me", 9.10939e-31}, {u"yr", 31556925.9747},
};

const Symbol LongNames[] = {
    {u"min", 60}, {u"bar", 100000}, {u"atm", 101325}, {u"rem", 0.01}, {u"rad", 0.01},
    {u"cal", 4.1855}, {u"Ohm", 1}, {u"mol", 1}, {u"dyn", 1e-5}, {u"\u00F8re", 0.01},  // øre
    {u"ton", 1000}, {u"torr", 133.32237}, {u"inch", 0.0254}, {u"mmHg", 133.32237},
};

const Symbol Prefixes[] = {
    {u"a", 1e-18}, {u"f", 1e-15}, {u"p", 1e-12}, {u"n", 1e-9}, {u"\u03BC", 1e-6},  // μ
    {u"m", 1e-3}, {u"c", 1e-2}, {u"d", 1e-1}, {u"h", 1e2}, {u"k", 1e3}, {u"M", 1e6},
    {u"G", 1e9}, {u"T", 1e12}, {u"P", 1e15}, {u"E", 1e18},
};

constexpr double DegreeFactor = 0.017453292519943295;     // ° in radians
constexpr double ArcMinuteFactor = 0.0002908882086657216;  // '
constexpr double ArcSecondFactor = 4.84813681109536e-6;    // ''
constexpr double PercentFactor = 0.01;                     // %

template <std::size_t N>
bool FindIn(const Symbol (&table)[N], QStringView word, double& f)
{
    for (const Symbol& sym : table) {
        if (word == QStringView(sym.name)) {
            f = sym.factor;
            return true;
        }
    }
    return false;
}

// A named unit of a word without a prefix: the tables of the word's own length.
bool NamedUnitOk(QStringView word, double& f)
{
    switch (word.size()) {
    case 0:
        return false;
    case 1:
        return FindIn(SingleLetters, word, f);
    case 2:
        return FindIn(TwoLetters, word, f);
    default:
        return FindIn(LongNames, word, f);
    }
}

// A word is first looked up whole; only a word no table knows is read as prefix + unit, so "cd"
// is the candela and "mn" the neutron mass, while "mN" is a millinewton.
bool UnitWordOk(QStringView word, double& f)
{
    if (NamedUnitOk(word, f))
        return true;
    double prefix = 0;
    double unit = 0;
    if (word.size() < 2 || !FindIn(Prefixes, word.first(1), prefix) ||
        !NamedUnitOk(word.sliced(1), unit))
        return false;
    f = prefix * unit;
    return true;
}

bool IsPiWord(QStringView word)
{
    return word == u"pi" || word == u"PI" || word == u"Pi" || word == QStringView(u"\u03C0");
}

// ---------------------------------------------------------------------------------------------
// The unit scanner.

enum class Tok {
    Error,    // unknown or malformed
    Symbol,   // a unit symbol; value = its factor
    Number,   // value = the number; high = written in superscript digits
    Pi,       // pi, PI, Pi or π
    LParen,
    RParen,
    Operator, // * / · ⋅; op = the character
    Power,    // ^
    Minus,
    End,
};

struct UnitToken
{
    Tok kind = Tok::End;
    qsizetype start = 0;
    qsizetype len = 0;
    bool high = false;
    QChar op;
    double value = 1;
};

// A run of digits and points as a decimal number, "." the decimal point whatever the locale; an
// empty integer or fraction part counts as 0. False for two points or a value out of range.
bool DecimalRunOk(QStringView run, double& v)
{
    std::string ascii = "0";
    int points = 0;
    for (QChar c : run) {
        if (c == u'.')
            ++points;
        ascii += char(c.unicode());
    }
    if (points > 1)
        return false;
    if (points == 1)
        ascii += '0';  // "5." and "." convert as "05.0" and "0.0"
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    return ec == std::errc() && end == ascii.data() + ascii.size();
}

// A superscript integer from s[i]: an optional ⁺ (skipped), an optional ⁻ (the sign), then at
// least one superscript digit. Sets len to the characters read.
bool SuperNumberOk(const QString& s, qsizetype i, qsizetype& len, double& v)
{
    const qsizetype start = i;
    std::string ascii;
    if (i < s.size() && s[i] == QChar(Chars::SuperPlus))
        ++i;
    if (i < s.size() && s[i] == QChar(Chars::SuperMinus)) {
        ascii += '-';
        ++i;
    }
    bool ok = true;
    const std::size_t signLen = ascii.size();
    for (; i < s.size() && IsSuperDigit(s[i]); ++i) {
        QChar d;
        if (HoejtTal(s[i], d))
            ascii += char(d.unicode());
        else
            ok = false;  // U+2071 belongs to the run but is no digit
    }
    len = i - start;
    if (!ok || ascii.size() == signLen)
        return false;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    return ec == std::errc() && end == ascii.data() + ascii.size();
}

// The token that starts at or after position i (0-based), blanks skipped.
UnitToken ScanUnit(const QString& s, qsizetype i)
{
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    UnitToken t;
    t.start = i;
    if (i >= s.size())
        return t;  // End, length 0
    const QChar c = s[i];
    t.len = 1;
    if (IsNumberChar(c)) {
        qsizetype j = i;
        while (j < s.size() && IsNumberChar(s[j]))
            ++j;
        t.len = j - i;
        t.kind = DecimalRunOk(QStringView(s).sliced(i, t.len), t.value) ? Tok::Number : Tok::Error;
    } else if (IsSuperDigit(c) || c == QChar(Chars::SuperMinus) || c == QChar(Chars::SuperPlus)) {
        t.high = true;
        t.kind = SuperNumberOk(s, i, t.len, t.value) ? Tok::Number : Tok::Error;
    } else if (c == QChar(Chars::Degree)) {
        t.kind = Tok::Symbol;
        if (i + 1 < s.size() && s[i + 1] == u'C') {
            t.len = 2;  // °C: a temperature difference in kelvin
            t.value = 1;
        } else {
            t.value = DegreeFactor;
        }
    } else if (c == u'\'') {
        t.kind = Tok::Symbol;
        if (i + 1 < s.size() && s[i + 1] == u'\'') {
            t.len = 2;
            t.value = ArcSecondFactor;
        } else {
            t.value = ArcMinuteFactor;
        }
    } else if (c == u'%') {
        t.kind = Tok::Symbol;
        t.value = PercentFactor;
    } else if (IsLetter(c)) {
        qsizetype j = i;
        while (j < s.size() && IsLetter(s[j]))
            ++j;
        t.len = j - i;
        const QStringView word = QStringView(s).sliced(i, t.len);
        if (IsPiWord(word))
            t.kind = Tok::Pi;
        else
            t.kind = UnitWordOk(word, t.value) ? Tok::Symbol : Tok::Error;
    } else if (c == u'*' || c == u'/' || c == QChar(Chars::MiddleDot) ||
               c == QChar(Chars::MultDot)) {
        t.kind = Tok::Operator;
        t.op = c;
    } else if (c == u'(') {
        t.kind = Tok::LParen;
    } else if (c == u')') {
        t.kind = Tok::RParen;
    } else if (c == u'-') {
        t.kind = Tok::Minus;
    } else if (c == u'^') {
        t.kind = Tok::Power;
    } else {
        t.kind = Tok::Error;
    }
    return t;
}

// ---------------------------------------------------------------------------------------------
// The parser: recursive descent over the tokens. After the first error every rule returns 1 and
// the error stays set.
//
//   Product := Power { operator Power }
//   Power   := Factor [ Exponent ]          Exponent := superscript Signed | "^" Signed
//   Signed  := [ "-" ] ( "(" Signed ")" | number )
//   Factor  := symbol | number [ π ] | π | "(" Product ")"

class UnitParser
{
public:
    explicit UnitParser(const QString& s) : text(s) { tok = ScanUnit(text, 0); }

    bool Parse(double& f)
    {
        f = Product();
        return !failed;
    }

private:
    const QString& text;
    UnitToken tok;
    bool failed = false;
    int depth = 0;

    void Next() { tok = ScanUnit(text, tok.start + tok.len); }

    double Fail()
    {
        failed = true;
        return 1;
    }

    // "(" inner ")" with the current token at the "("; the nesting is counted and bounded.
    template <class Inner>
    double Parenthesised(Inner inner)
    {
        if (depth == MaxEnhedsNiveau)
            return Fail();
        ++depth;
        Next();
        const double v = inner();
        --depth;
        if (failed)
            return 1;
        if (tok.kind != Tok::RParen)
            return Fail();
        Next();
        return v;
    }

    double Product()
    {
        double f = Power();
        while (!failed && tok.kind == Tok::Operator) {
            const bool divide = tok.op == u'/';
            Next();
            if (tok.kind == Tok::Number && tok.high)
                return Fail();
            const double g = Power();
            if (failed)
                return 1;
            double r = 0;
            if ((divide ? DivOk(r, f, g) : MulOk(r, f, g)) != 0)
                return Fail();
            f = r;
        }
        return failed ? 1 : f;
    }

    double Power()
    {
        const double f = Factor();
        if (failed)
            return 1;
        if (tok.kind == Tok::Power)
            Next();
        else if (!(tok.kind == Tok::Number && tok.high))
            return f;
        // The numbers of an exponent are all written like its first token: "m²", "s^2" and
        // "s^²" are squares, "s^-²" is an error.
        const double e = Signed(tok.high);
        if (failed)
            return 1;
        double r = 0;
        if (RaiseOk(r, f, e) != 0)
            return Fail();
        return r;
    }

    // An integral exponent goes through the guarded integer power (repeated squaring), so that
    // "km³" is exactly 1e9 and "h⁻²" exactly 1/3600²; any other through the guarded real power.
    static int RaiseOk(double& r, double x, double e)
    {
        if (e == std::trunc(e) && std::fabs(e) <= 32767)
            return PowerTryOk(SmallInt(e), r, x);
        return PowerOk(r, x, e);
    }

    double Signed(bool high)
    {
        bool negate = false;
        if (tok.kind == Tok::Minus) {
            negate = true;
            Next();
        }
        double v = 0;
        if (tok.kind == Tok::LParen) {
            v = Parenthesised([&] { return Signed(high); });
            if (failed)
                return 1;
        } else if (tok.kind == Tok::Number && tok.high == high) {
            v = tok.value;
            Next();
        } else {
            return Fail();
        }
        return negate ? -v : v;
    }

    double Factor()
    {
        double f = 1;
        switch (tok.kind) {
        case Tok::Symbol:
            f = tok.value;
            Next();
            return f;
        case Tok::Number:
            f = tok.value;
            Next();
            if (tok.kind == Tok::Pi) {
                if (MulOk(f, f, std::numbers::pi) != 0)
                    return Fail();
                Next();
            }
            return f;
        case Tok::Pi:
            Next();
            return std::numbers::pi;
        case Tok::LParen:
            return Parenthesised([&] { return Product(); });
        default:
            return Fail();
        }
    }
};

}  // namespace

bool EnhedsFaktorOk(const QString& s, double& f)
{
    UnitParser parser(s);
    // A factor of 0 would make every value typed in the unit 0 and every value shown in it a
    // division by zero; it is no unit.
    return parser.Parse(f) && f != 0;
}
