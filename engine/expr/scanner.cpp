/*
 * Splits expression text into tokens and answers small questions about texts on top of that:
 * whether one is a number, a name, a parameter list or an interval. NextSym skips blanks and picks
 * a scanning function by the first character, and that function writes through Token straight into
 * the caller's variables. ScanSym wraps it with a position that moves on past each token, so the
 * functions further down read a text as a series of ScanSym calls and usually ask for sym_eof at
 * the end. Positions handed between functions are 1-based while QString indexes are 0-based, hence
 * the many additions and subtractions of 1. A few functions at the end search the characters
 * directly instead.
 */
#include "engine/expr/scanner.h"

#include "engine/text/chartests.h"
#include "engine/text/danish.h"
#include "engine/numlib/guarded.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

// The result of scanning from one position: the scanner fills typ, len and the parameter fields
// that belong to the kind found; the others keep their values.
struct Token {
    // References to the caller's variables, so whatever a scanning function stores is the result
    // at once and nothing is copied back afterwards.
    tSymtyp& typ;
    int& len;
    tSymParam& par;

    void Set(tSymtyp t, int l) { typ = t; len = l; }
    // Leaves par.valid as it was, unlike Numbered, so for a token set this way valid tells nothing
    // unless the case sets it itself.
    void Spec(tSpec_nr n, int l = 1) { Set(Sym_Spec, l); par.ParInt = n; }
    void Numbered(tSymtyp t, Word n, int l) { Set(t, l); par.ParInt = n; par.valid = true; }
};

// The text s seen from 0-based index i, with characters past the end read as NUL.
QChar At(const QString& s, qsizetype i)
{
    return i < s.size() ? s[i] : QChar();
}

// Converts digits and at most one "." as a decimal number, whatever the locale; an empty integer
// or fraction part counts as 0. False when the value does not fit a Double.
bool DecimalValue(QStringView run, double& x)
{
    // Both parts are always filled in, so the conversion sees digits on each side of the point:
    // «5.» becomes "5.0" and «.5» becomes "0.5".
    std::string text;
    const qsizetype point = run.indexOf(u'.');
    const QStringView whole = point < 0 ? run : run.left(point);
    const QStringView fraction = point < 0 ? QStringView() : run.mid(point + 1);
    text = whole.isEmpty() ? "0" : whole.toLatin1().toStdString();
    text += '.';
    text += fraction.isEmpty() ? "0" : fraction.toLatin1().toStdString();
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x,
                                           std::chars_format::fixed);
    // The end pointer is compared too, because from_chars also succeeds when it has read only the
    // beginning of the text.
    return ec == std::errc() && end == text.data() + text.size();
}

// A run of digits and points from index i.
void ScanNumber(const QString& s, qsizetype i, Token& t)
{
    qsizetype end = i;
    while (end < s.size() && IsNumberChar(s[end]))
        ++end;
    QStringView run = QStringView(s).mid(i, end - i);
    // A double point ends the number before it, so «1..5» gives 1, then the range sign, then 5.
    // This must be settled before single points are counted, or «1..5» would be taken as a number
    // with two points.
    const qsizetype range = run.indexOf(u"..");
    if (range == 0) {
        t.Spec(ts_osv, 2);
        return;
    }
    if (range > 0)
        run = run.left(range);
    t.typ = sym_number;
    const qsizetype first = run.indexOf(u'.');
    const qsizetype second = first < 0 ? -1 : run.indexOf(u'.', first + 1);
    if (second >= 0) {
        // The conversion stops at the second point; the token ends there.
        t.par.valid = false;
        // For «1.2.3» the second point has index 3, so the token is the 4 characters «1.2.» and is
        // marked invalid.
        t.len = int(second + 1);
        return;
    }
    double x = 0;
    t.par.valid = DecimalValue(run, x);
    t.len = int(run.size());
    if (t.par.valid)
        t.par.ParDouble = x;
}

// A number in superscript digits with an optional leading "⁺" or "⁻", from index i.
void ScanSuperNumber(const QString& s, qsizetype i, Token& t)
{
    t.typ = sym_number;
    qsizetype end = i;
    bool negative = false;
    if (s[end] == QChar(Chars::SuperPlus) || s[end] == QChar(Chars::SuperMinus)) {
        negative = s[end] == QChar(Chars::SuperMinus);
        ++end;
    }
    const qsizetype digits = end;
    Int64 value = 0;
    // Once the limit is passed, value is no longer updated, which keeps it far inside Int64, but
    // the loop goes on so that the token still covers the whole run of digits.
    bool fits = true;  // the value stays within a 32-bit integer
    for (; end < s.size() && IsSuperDigit(s[end]); ++end) {
        QChar d;
        if (!HoejtTal(s[end], d)) {
            // U+2071: counted as a superscript digit, but it is no digit; the conversion stops.
            t.par.valid = false;
            t.len = int(end - i + 1);
            return;
        }
        if (fits)
            value = value * 10 + (d.unicode() - u'0');
        fits = fits && value <= 2147483647;
    }
    t.len = int(end - i);
    // A sign with no digit after it leaves end equal to digits and is an invalid number of length
    // 1.
    t.par.valid = fits && end > digits;
    if (t.par.valid) {
        t.par.isHigh = true;
        t.par.ParDouble = negative ? -double(value) : double(value);
    }
}

// True when "⁻¹" follows index i.
bool InverseFollows(const QString& s, qsizetype i)
{
    return At(s, i) == QChar(Chars::SuperMinus) && At(s, i + 1) == QChar(Chars::SuperDigits[1]);
}

// A name from index i: a built-in name, one of the letters Φ π Σ, or an identifier.
void ScanName(const QString& s, qsizetype i, Token& t)
{
    qsizetype end = i + 1;
    while (end < s.size() && IsNameChar(s[end]))
        ++end;
    const QStringView name = QStringView(s).mid(i, end - i);
    const int len = int(end - i);
    t.par.valid = true;
    // The tables are asked in a fixed order and a number other than 0 means found, so a name
    // present in two of them belongs to the first. An identifier is what remains when none knows
    // the name.
    if (Word n = FunkNr(name)) {
        t.Numbered(sym_func, n, len);
        if ((n == tf_cos || n == tf_sin || n == tf_tan || n == tf_phi) && InverseFollows(s, end)) {
            static constexpr Word inverse[] = {tf_invcos, tf_invsin, tf_invtan};
            // The index works only while tf_cos, tf_sin and tf_tan are consecutive numbers in that
            // order; tf_phi stands apart and is chosen by itself.
            t.par.ParInt = n == tf_phi ? Word(tf_invphi) : inverse[n - tf_cos];
            t.len += 2;
        }
    } else if (Word n = SpcFunkNr(name)) {
        t.Numbered(sym_spcfunc, n, len);
    } else if (Word n = SjlAFunkNr(name)) {
        t.Numbered(sym_sjlAfunc, n, len);
    } else if (Word n = SjlFunkNr(name)) {
        t.Numbered(sym_sjlFunc, n, len);
    } else if (Word n = KeywNr(name)) {
        t.Numbered(Sym_Keyw, n, len);
    } else if (name == QStringView(&Chars::CapitalPhi, 1)) {
        const bool inverse = InverseFollows(s, end);
        // Length 3 is the letter and the two characters of «⁻¹».
        t.Numbered(sym_func, inverse ? tf_invphi : tf_phi, inverse ? 3 : 1);
    } else if (name == QStringView(&Chars::SmallPi, 1)) {
        t.Numbered(Sym_Keyw, kw_pi, 1);
    } else if (name == QStringView(&Chars::CapitalSigma, 1)) {
        t.Numbered(sym_func, tf_sum, 1);
    } else {
        t.Set(sym_Ident, len);
        t.par.valid = false;
    }
}

// The pairs are tried before the single characters, so «<=» is one token and not two. The caller
// passes only «<», «=» or «>»; the last line takes whatever is neither of the first two as greater
// than.
void ScanRelation(QChar c, QChar next, Token& t)
{
    if (c == u'<' && next == u'=')
        t.Numbered(Sym_Relation, tr_LE, 2);
    else if (c == u'<' && next == u'>')
        t.Numbered(Sym_Relation, tr_UE, 2);
    else if (c == u'>' && next == u'=')
        t.Numbered(Sym_Relation, tr_GE, 2);
    else
        t.Numbered(Sym_Relation, c == u'<' ? tr_Ls : c == u'=' ? tr_Eq : tr_Gt, 1);
}

// ":" alone, or one of the assignments ":=", ":+", ":-", ":*" (also ":⋅") and ":/".
void ScanColon(QChar next, Token& t)
{
    switch (next.unicode()) {
    case u'=': t.Numbered(Sym_Assign, ta_Eq, 2); break;
    case u'+': t.Numbered(Sym_Assign, ta_Add, 2); break;
    case u'-': t.Numbered(Sym_Assign, Ta_Sub, 2); break;
    case u'*': case Chars::MultDot: t.Numbered(Sym_Assign, ta_Mul, 2); break;
    case u'/': t.Numbered(Sym_Assign, ta_Div, 2); break;
    default:
        t.Spec(ts_kolon);
        t.par.valid = true;
    }
}

// Marks the delimiter alone: ParInt tells which one it is, and the text inside the comment is
// scanned as ordinary tokens if the caller goes on from there.
void Comment(Token& t, tCom_Nr n, int len)
{
    t.Set(Sym_Comment, len);
    t.par.ParInt = n;
}

// Every other character: punctuation, operators, comment delimiters, tabs and line ends.
void ScanOther(QChar c, QChar next, Token& t)
{
    // Set first, so that the cases which store only typ have a complete token, and an unknown
    // character still moves the scanning one step on.
    t.len = 1;
    switch (c.unicode()) {
    case u',': t.typ = sym_ListSep; break;
    case Chars::MultDot: t.Numbered(Sym_Spec, ts_mult, 1); break;
    case Chars::Root: t.Numbered(Sym_Spec, ts_root, 1); break;
    case Chars::Integral: t.Numbered(Sym_Keyw, kw_integrate, 1); break;
    case u'<': case u'=': case u'>': ScanRelation(c, next, t); break;
    case Chars::LessEqual: t.Numbered(Sym_Relation, tr_LE, 1); break;
    case Chars::GreaterEqual: t.Numbered(Sym_Relation, tr_GE, 1); break;
    case Chars::NotEqual: t.Numbered(Sym_Relation, tr_UE, 1); break;
    case u':': ScanColon(next, t); break;
    case u'(':
        if (next == u'*')
            Comment(t, tc_ParStar, 2);
        else
            t.Spec(ts_LP);
        break;
    case u')': t.Spec(ts_RP); break;
    case u'[': t.Spec(ts_LB); break;
    case u']': t.Spec(ts_RB); break;
    case u'{': Comment(t, tC_ComBegin, 1); break;
    case u'}': Comment(t, tc_comEnd, 1); break;
    case u'*':
        if (next == u')')
            Comment(t, tc_StarPar, 2);
        else
            t.Spec(ts_mult);
        break;
    case Chars::MiddleDot: t.Spec(ts_mult); break;
    case u'/':
        if (next == u'/')
            Comment(t, tc_DblSlsh, 2);
        else
            t.Spec(ts_div);
        break;
    case u'+': t.Spec(ts_plus); break;
    case u'-': t.Spec(ts_minus); break;
    case u'^': t.Spec(ts_power); break;
    case u'~': case u'§': t.Spec(ts_tilde); break;
    case u'#': t.Spec(ts_Num); break;
    case u'\'': t.Spec(ts_mrk); break;
    case u'!': t.Spec(ts_Udr); break;
    case u'%': t.Spec(ts_pct); break;
    case u'&': t.Spec(ts_and); break;
    case u'|': t.Spec(ts_or); break;
    case u'±': t.Spec(ts_uss); break;
    case u'½': t.Spec(ts_half); break;
    case u'?': t.Spec(ts_quest); break;
    case Chars::Degree: t.Spec(ts_degree); break;
    case u'£': t.Spec(ts_pound); break;
    case u'$': t.Spec(ts_Dollar); break;
    case u'¤': t.Spec(ts_sun); break;
    case u';': t.Spec(ts_semikolon); break;
    case u'\t': t.typ = Sym_Tab; break;
    case u'\n': t.typ = Sym_NewLine; break;
    // A carriage return and the line feed after it count as one line end of length 2.
    case u'\r': t.Set(Sym_NewLine, next == u'\n' ? 2 : 1); break;
    default: t.typ = sym_ukendt;
    }
}

}  // namespace

// A text of exactly MaxScanLaengde characters is still scanned; only a longer one is refused by
// NextSym.
bool ScanTekstForLang(const QString& s)
{
    return s.size() > MaxScanLaengde;
}

// Finds the token at or after pos. On return pos is the 1-based position of the token's first
// character, blanks skipped, and len its length; at the end of the text typ is sym_eof and len 0.
// A pos below 1 counts as 1, which lets callers start from 0.
void NextSym(const QString& s, int& pos, int& len, tSymtyp& typ, tSymParam& par)
{
    typ = sym_ukendt;
    // Cleared at every call because the caller may reuse par, and the scanning of superscript
    // numbers only ever sets it to true.
    par.isHigh = false;
    const qsizetype L = s.size();
    if (pos < 1)
        pos = 1;
    len = 0;
    if (pos > L) {
        typ = sym_eof;
        return;
    }
    if (ScanTekstForLang(s)) {
        par.valid = false;
        // The whole remainder becomes one unknown, invalid token, so a caller that loops until
        // sym_eof finishes at its next call.
        len = int(L - pos + 1);
        return;
    }
    qsizetype i = pos - 1;
    while (i < L && IsBlank(s[i]))
        ++i;
    pos = int(i + 1);
    if (i >= L) {
        typ = sym_eof;
        return;
    }
    Token t{typ, len, par};
    const QChar c = s[i];
    if (IsNumberChar(c))
        ScanNumber(s, i, t);
    else if (IsSuperDigit(c) || c == QChar(Chars::SuperMinus) || c == QChar(Chars::SuperPlus))
        ScanSuperNumber(s, i, t);
    else if (IsNameStart(c))
        ScanName(s, i, t);
    else
        ScanOther(c, At(s, i + 1), t);
}

// Scans one token from next and moves next past it. Blanks before the token are not part of it:
// sym.pos is where the token itself begins.
tSym ScanSym(const QString& s, int& next)
{
    tSym sym;
    sym.pos = next;
    NextSym(s, sym.pos, sym.len, sym.typ, sym.par);
    next = sym.Slut();
    return sym;
}

// Reads a number with at most one minus before it, blanks allowed between them; a leading plus is
// refused. pos moves past the tokens read even when ok becomes false, while x is then left
// unchanged.
void ScanTalOk(const QString& s, int& pos, double& x, bool& ok)
{
    tSym sym = ScanSym(s, pos);
    const bool negate = sym.ErSpec(ts_minus);
    if (negate)
        sym = ScanSym(s, pos);
    ok = sym.Er(sym_number) && sym.par.valid;
    if (ok)
        x = negate ? -sym.par.ParDouble : sym.par.ParDouble;
}

// x is written before the rest of the text is examined, so it counts only when the result is true:
// «5 a» gives false with 5 in x.
bool ErEtTal(const QString& s, double& x)
{
    int pos = 0;
    bool ok = false;
    ScanTalOk(s, pos, x, ok);
    return ok && ScanSym(s, pos).Er(sym_eof);
}

// m · 10^e with the guarded arithmetic. While 10^|e| is finite it is formed exactly by repeated
// multiplication and m multiplied or divided by it, so that «2⋅10³» is 2000 and «1.5⋅10⁻³» the
// double nearest 0.0015; exp(e·ln 10) would be a few units off in the last place. Beyond that
// range the general power decides (an overflow, or an underflow towards 0).
static bool ScaleByPowerOfTen(double m, Integer e, double& r)
{
    // The negation cannot overflow, since the scanner accepts exponents only up to 2147483647 in
    // magnitude.
    const Integer magnitude = e < 0 ? -e : e;
    double power = 0;
    // The guarded functions return 0 for success. The limit keeps the cast to SmallInt from
    // changing the value. For «2⋅10⁻³» power becomes 1000 and the result is 2 / 1000.
    if (magnitude <= 32767 && PowerTryOk(SmallInt(magnitude), power, 10) == 0)
        return (e < 0 ? DivOk(r, m, power) : MulOk(r, m, power)) == 0;
    return PowerOk(power, 10, e) == 0 && MulOk(r, m, power) == 0;
}

// Accepts a number alone or a number times 10 with a superscript exponent, as in «-1.5⋅10³», which
// gives -1500. «2⋅10» without an exponent is refused. x is written only on success.
bool TalMedPotensOk(const QString& s, double& x)
{
    int pos = 0;
    bool ok = false;
    double mantissa = 0;
    ScanTalOk(s, pos, mantissa, ok);
    if (!ok)
        return false;
    const tSym after = ScanSym(s, pos);
    if (after.Er(sym_eof)) {
        x = mantissa;
        return true;
    }
    if (!after.ErSpec(ts_mult))
        return false;
    const tSym ten = ScanSym(s, pos);
    // A 10 written in superscript digits is also a number token with the value 10, so isHigh must
    // be tested to refuse it.
    if (!ten.Er(sym_number) || !ten.par.valid || ten.par.isHigh || ten.par.ParDouble != 10)
        return false;
    const tSym exponent = ScanSym(s, pos);
    if (!exponent.Er(sym_number) || !exponent.par.valid || !exponent.par.isHigh)
        return false;
    if (!ScanSym(s, pos).Er(sym_eof))
        return false;
    double value = 0;
    if (!ScaleByPowerOfTen(mantissa, Integer(exponent.par.ParDouble), value))
        return false;
    x = value;
    return true;
}

// On success s is cut down to the identifier, without the blanks around it. A blank text is
// cleared, and any other refused text is left as it was.
bool ErIdentifier(QString& s)
{
    int pos = 0;
    const tSym sym = ScanSym(s, pos);
    if (sym.Er(sym_eof)) {
        s.clear();
        return false;
    }
    if (!sym.Er(sym_Ident) || !ScanSym(s, pos).Er(sym_eof))
        return false;
    s = s.mid(sym.pos - 1, sym.len);
    return true;
}

// Only the first token is looked at; what follows it does not matter.
bool ErSjlFunkFormel(const QString& s)
{
    int pos = 0;
    return ScanSym(s, pos).Er(sym_sjlFunc);
}

// Divides at the first c, which goes to neither part: «a=b=c» at «=» gives «a» and «b=c». Without
// c, all of s goes to before. s is read again after before is assigned, so the two must be
// different strings.
void DelVedTegn(const QString& s, QString& before, QString& after, QChar c)
{
    const qsizetype i = s.indexOf(c);
    if (i < 0) {
        before = s;
        after.clear();
        return;
    }
    before = s.left(i);
    after = s.mid(i + 1);
}

// Scans from next and, when the token is an opening parenthesis, scans the one after it.
static tSym SkipOpening(const QString& s, int& next)
{
    tSym sym = ScanSym(s, next);
    if (sym.ErSpec(ts_LP))
        sym = ScanSym(s, next);
    return sym;
}

// Looks name up in a list with or without its opening parenthesis. pos counts from 0, so «b» in
// «(a, b, c)» gives 1, and it is unchanged when the name is not there. The search ends at the
// first token that is not an identifier where one is expected.
bool NavnIListe(const QString& name, const QString& list, Word& pos)
{
    int next = 0;
    tSym sym = SkipOpening(list, next);
    for (Word place = 0; sym.Er(sym_Ident); ++place) {
        if (DanskSammenlign(QStringView(list).mid(sym.pos - 1, sym.len), name) == 0) {
            pos = place;
            return true;
        }
        sym = ScanSym(list, next);
        if (sym.Er(sym_ListSep))
            sym = ScanSym(list, next);
    }
    return false;
}

// From next: "(" identifier {"," identifier} ")"; count := the number of identifiers. next is
// left after the ")". An empty pair of parentheses is refused.
static bool IdentListOk(const QString& s, int& next, int& open, int& close, int& count)
{
    tSym sym = ScanSym(s, next);
    if (!sym.ErSpec(ts_LP))
        return false;
    open = sym.pos;
    count = 0;
    for (;;) {
        // Every round demands an identifier first, which is what refuses both «()» and a comma
        // just before the closing parenthesis.
        if (!ScanSym(s, next).Er(sym_Ident))
            return false;
        ++count;
        sym = ScanSym(s, next);
        if (sym.ErSpec(ts_RP)) {
            close = sym.pos;
            return true;
        }
        if (!sym.Er(sym_ListSep))
            return false;
    }
}

// Divides «f(x, y)» into the name «f», the parameters «(x, y)» with their parentheses, and the
// count 2. A name alone is accepted with count 0. name and params may already be changed when the
// result is false.
bool NavnOgParamsOk(const QString& s, QString& name, QString& params, Word& count)
{
    int next = 0;
    const tSym first = ScanSym(s, next);
    if (!first.Er(sym_Ident))
        return false;
    name = s.mid(first.pos - 1, first.len);
    params = s.mid(first.Slut() - 1);
    // The look ahead runs on a copy, so next still stands before the parenthesis when IdentListOk
    // needs it.
    int after = next;
    if (ScanSym(s, after).Er(sym_eof)) {
        params.clear();
        count = 0;
        return true;
    }
    int open = 0, close = 0, n = 0;
    if (!IdentListOk(s, next, open, close, n) || !ScanSym(s, next).Er(sym_eof))
        return false;
    count = Word(n);
    return true;
}

// Takes the list that begins at startpos only if it has exactly n names, and returns it with its
// parentheses. Text after the list is not examined: «f(x, y)+1» from position 2 with n = 2 gives
// «(x, y)».
bool ParamListeOk(const QString& s, int startpos, Word n, QString& result)
{
    int next = startpos;
    int open = 0, close = 0, count = 0;
    if (n < 1 || !IdentListOk(s, next, open, close, count) || count != n)
        return false;
    result = s.mid(open - 1, close - open + 1);
    return true;
}

// n counts from 0: in «(a, b, c)» 2 gives «c». With n = 3 the loop has passed the closing
// parenthesis, no identifier is found, and name is unchanged.
bool NteParam(const QString& list, Word n, QString& name)
{
    int next = 0;
    tSym sym = SkipOpening(list, next);
    for (Word i = 0; i < n; ++i) {
        if (!sym.Er(sym_Ident))
            return false;
        ScanSym(list, next);  // the separator after it
        sym = ScanSym(list, next);
    }
    if (!sym.Er(sym_Ident))
        return false;
    name = list.mid(sym.pos - 1, sym.len);
    return true;
}

// Empty or only U+0020 blanks.
static bool ErBlank(const QString& s)
{
    return std::all_of(s.begin(), s.end(), IsBlank);
}

// Divides at the first comma outside round parentheses: «f(a,b),c» gives «f(a,b)» and «c». A
// closing parenthesis without its opening one ends the search, and on every false result both
// parts are empty. They are cleared before s is read, so neither may be the same string as s.
bool DelVedListeSep(const QString& s, QString& first, QString& rest)
{
    first.clear();
    rest.clear();
    if (ErBlank(s))
        return false;
    int depth = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (--depth < 0)
                return false;
        } else if (c == u',' && depth == 0) {
            first = s.left(i);
            rest = s.mid(i + 1);
            return true;
        }
    }
    return false;
}

// Reads «low..high» with plain numbers at both ends, each with an optional minus. The order of the
// two is not tested, and a and b are written only when the whole text fits.
bool TalIntervalOk(const QString& s, double& a, double& b)
{
    int pos = 0;
    bool ok = false;
    double low = 0, high = 0;
    ScanTalOk(s, pos, low, ok);
    if (!ok || !ScanSym(s, pos).ErSpec(ts_osv))
        return false;
    ScanTalOk(s, pos, high, ok);
    if (!ok || !ScanSym(s, pos).Er(sym_eof))
        return false;
    a = low;
    b = high;
    return true;
}

// Takes apart a text such as «x^2|x=0..5»: expr «x^2», pname «x», startText «0», endText «5». The
// name may also stand alone after the separator; the result is then true with both texts empty, as
// it is when a relation follows but no double point.
bool ParamIntervalOk(const QString& s, QString& expr, QString& pname, QString& startText,
                     QString& endText)
{
    startText.clear();
    endText.clear();
    // A colon separates only when the text has no «|» at all.
    qsizetype sep = s.indexOf(u'|');
    if (sep < 0)
        sep = s.indexOf(u':');
    if (sep < 0) {
        expr = s;
        return false;
    }
    expr = s.left(sep);
    // sep is a 0-based index, so sep + 1 is the separator's 1-based position and sep + 2 the one
    // after it.
    int next = int(sep + 2);
    const tSym name = ScanSym(s, next);
    if (!name.Er(sym_Ident))
        return false;
    pname = s.mid(name.pos - 1, name.len);
    const tSym relation = ScanSym(s, next);
    if (relation.Er(sym_eof))
        return true;
    if (!relation.Er(Sym_Relation))
        return false;
    // The double point is searched for as text, not as a token, because the bounds may be whole
    // expressions and are returned unread.
    const qsizetype range = s.indexOf(u"..", relation.Slut() - 1);
    if (range >= 0) {
        startText = s.mid(relation.Slut() - 1, range - (relation.Slut() - 1));
        endText = s.mid(range + 2);
    }
    return true;
}

// Whatever character stands at the 1-based start is the quote, and the text runs to its next
// occurrence. len includes both quotes: «'ab'c» from 1 gives «ab» and 4. Without a closing quote
// the rest of s is taken. A start outside s gives an empty text and len 0.
QString CitatTekst(const QString& s, int start, int& len)
{
    len = 0;
    if (start < 1 || start > s.size())
        return QString();
    const QChar quote = s[start - 1];
    const qsizetype close = s.indexOf(quote, start);
    if (close < 0) {
        len = int(s.size() - start + 1);
        return s.mid(start);
    }
    len = int(close - start + 2);
    return s.mid(start, close - start);
}

int CitatLaengde(const QString& s, int start)
{
    int len = 0;
    CitatTekst(s, start, len);
    return len;
}

// Finds where an argument beginning at the 1-based start ends; len is the number of characters
// before the stopping one. Pairs of parentheses inside are passed over: «(a+b)*c)» from 1 gives 7.
bool FindSlutParentes(const QString& s, int start, int& len)
{
    const qsizetype from = qMax(start, 1) - 1;
    int depth = 0;
    for (qsizetype i = from; i < s.size(); ++i) {
        const QChar c = s[i];
        // Only the closing parenthesis depends on depth; a comma, a semicolon or the beginning of
        // a comment stops the search at any depth. As a «)» at depth 0 stops it, depth never
        // becomes negative.
        const bool stops = c == u',' || c == u';' || c == u'{' || (c == u')' && depth == 0) ||
                           (c == u'(' && At(s, i + 1) == u'*');
        if (stops) {
            len = int(i - from);
            return true;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
    }
    return false;
}
