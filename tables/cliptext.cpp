// The clipboard text's tokenizer, its writer and the number conversion of pasted cells.

#include "tables/cliptext.h"

#include <QClipboard>
#include <QGuiApplication>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "datamodel/tabfelter.h"
#include "engine/numlib/guarded.h"
#include "engine/text/chartests.h"

namespace {

constexpr char16_t Tab = u'\t';
constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';
constexpr char16_t Gangeprik = u'\u22C5';  // "⋅", the times sign of a power of ten
constexpr char16_t HoejtMinus = u'\u207B';
constexpr char16_t HoejtPlus = u'\u207A';

bool ErCiffer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool ErGangetegn(QChar c)
{
    return c == QLatin1Char('*') || c == QChar(u'\u00B7') || c == QChar(Gangeprik);
}

bool ErKontroltegn(QChar c)
{
    return c.unicode() < 32;
}

// The clipboard of a running application with a GUI; nil without one (a program on QtCore only,
// or before the application object exists).
QClipboard* Udklipsholder()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return QGuiApplication::clipboard();
}

// A whole number with an optional sign, saturated far beyond any exponent a double can use;
// false (err the 1-based position of the fault in t) when t is not one.
bool HeltTal(QStringView t, Int64& n, Integer& err)
{
    qsizetype i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        neg = t[i++] == QLatin1Char('-');
    const qsizetype foerste = i;
    n = 0;
    for (; i < t.size() && ErCiffer(t[i]); ++i)
        n = std::min<Int64>(n * 10 + (t[i].unicode() - '0'), Int64(1) << 40);
    if (i == foerste || i < t.size()) {
        err = Integer(std::min<qsizetype>(i + 1, std::numeric_limits<Integer>::max()));
        return false;
    }
    if (neg)
        n = -n;
    return true;
}

// The standard decimal conversion of a whole text: leading blanks, an optional sign, digits with
// an optional point (at least one digit), an optional "E" or "e" with an optional sign and
// digits. err is 0, the 1-based position of the first character that does not fit, or the
// text's length (at least 1) when the value is too large for a double; a value too small for
// one is 0.
void Decimaltal(QStringView t, double& x, Integer& err)
{
    const auto fejlVed = [&](qsizetype i) {
        err = Integer(std::min<qsizetype>(i + 1, std::numeric_limits<Integer>::max()));
    };
    x = 0;
    err = 0;
    std::string tal;
    qsizetype i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        if (t[i] == QLatin1Char('-'))
            tal += '-';
        ++i;
    }
    // The decimal exponent of the first significant digit, so that a value out of range can
    // be told to be too large or too small.
    Int64 foersteCiffer = 0;
    bool cifre = false;
    bool betydende = false;
    bool punktum = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.') && !punktum) {
            punktum = true;
        } else if (ErCiffer(c)) {
            cifre = true;
            if (c != QLatin1Char('0'))
                betydende = true;
            if (!punktum && betydende)
                ++foersteCiffer;
            else if (punktum && !betydende)
                --foersteCiffer;
        } else {
            break;
        }
        tal += char(c.unicode());
    }
    if (!cifre)
        return fejlVed(i);
    Int64 eksponent = 0;
    if (i < t.size() && (t[i] == QLatin1Char('E') || t[i] == QLatin1Char('e'))) {
        Integer e = 0;
        if (!HeltTal(t.mid(i + 1), eksponent, e))
            return fejlVed(i + e);
        tal += 'e';
        tal += std::to_string(eksponent);
        i = t.size();
    }
    if (i < t.size())
        return fejlVed(i);
    const auto res = std::from_chars(tal.data(), tal.data() + tal.size(), x, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        if (foersteCiffer - 1 + eksponent > 0) {
            x = 0;
            err = Integer(std::max<qsizetype>(1, std::min<qsizetype>(t.size(), std::numeric_limits<Integer>::max())));
        } else {
            x = tal.front() == '-' ? -0.0 : 0.0;
        }
    } else if (res.ec != std::errc() || !std::isfinite(x)) {
        x = 0;
        err = Integer(std::max<qsizetype>(1, t.size()));
    }
}

}  // namespace

// ---- Reader ----

tClipReader::tClipReader(const QString& text)
    : FClpTxt(text)
{
}

tClipReader tClipReader::FraClipboard()
{
    const QClipboard* c = Udklipsholder();
    return tClipReader(c != nullptr ? c->text() : QString());
}

QChar tClipReader::LastChar() const
{
    return Fpos >= 1 && Fpos <= FClpTxt.size() ? FClpTxt[Fpos - 1] : QChar(0);
}

QChar tClipReader::Frem()
{
    if (Fpos <= FClpTxt.size())
        ++Fpos;
    return LastChar();
}

void tClipReader::Tag(QString& s)
{
    s += LastChar();
    Frem();
}

void tClipReader::LaesSomTekst(qsizetype start, QString& s)
{
    Fpos = start;
    s.clear();
    while (!ErKontroltegn(LastChar()))
        Tag(s);
}

bool tClipReader::LaesHoved(QString& s)
{
    Frem();  // past "#"
    while (LastChar().unicode() > 32)
        Tag(s);
    tb_Felter nr;
    return FeltNrAfOverskrift(s, nr);
}

bool tClipReader::Skilletegn(tClipReadType& CRType)
{
    const QChar c = LastChar();
    if (c == QChar(CR) || c == QChar(LF)) {
        // Only a CR takes the LF after it: each lone LF is a line end of its own.
        if (c == QChar(CR) && Frem() == QChar(LF))
            Frem();
        else if (c == QChar(LF))
            Frem();
        CRType = CR_NL;
        return true;
    }
    if (c == QChar(Tab)) {
        Frem();
        CRType = CR_Tab;
        return true;
    }
    return false;
}

bool tClipReader::TagCifre(QString& s)
{
    if (!ErCiffer(LastChar()))
        return false;
    while (ErCiffer(LastChar()))
        Tag(s);
    return true;
}

bool tClipReader::LaesTal(bool IsNum, QString& s)
{
    const auto erSkilletegn = [IsNum](QChar c) {
        return c == QLatin1Char('.') || (IsNum && c == QLatin1Char(','));
    };
    const QChar c = LastChar();
    const bool fortegn = c == QLatin1Char('+') || c == QLatin1Char('-');
    if (!fortegn && !erSkilletegn(c) && !ErCiffer(c))
        return false;
    if (fortegn)
        Tag(s);
    bool punktum = false;
    if (erSkilletegn(LastChar())) {
        s += QLatin1Char('.');
        Frem();
        punktum = true;
    }
    if (!TagCifre(s))
        return false;
    if (!punktum && erSkilletegn(LastChar())) {
        s += QLatin1Char('.');
        Frem();
        while (ErCiffer(LastChar()))
            Tag(s);
    }
    if (!LaesTiPotens(IsNum, s))
        return false;
    // The character that ends the number stays for the next token.
    const QChar slut = LastChar();
    return (IsNum && slut == QLatin1Char(' ')) || ErKontroltegn(slut);
}

bool tClipReader::LaesTiPotens(bool IsNum, QString& s)
{
    QChar c = LastChar();
    if (IsNum && (c == QLatin1Char('E') || c == QLatin1Char('e'))) {
        s += QChar(Gangeprik);
        s += QStringLiteral("10^");
        c = Frem();
        if (c == QLatin1Char('+') || c == QLatin1Char('-'))
            Tag(s);
        return TagCifre(s);
    }
    if (!ErGangetegn(c))
        return true;  // no power of ten
    s += QChar(Gangeprik);
    if (Frem() != QLatin1Char('1'))
        return false;
    Tag(s);
    if (LastChar() != QLatin1Char('0'))
        return false;
    Tag(s);
    c = LastChar();
    if (c == QLatin1Char('^')) {
        Tag(s);
        if (LastChar() == QLatin1Char('-'))
            Tag(s);
        else if (LastChar() == QLatin1Char('+'))
            Frem();
        return TagCifre(s);
    }
    QChar d;
    if (!HoejtTal(c, d) && c != QChar(HoejtMinus) && c != QChar(HoejtPlus))
        return false;
    s += QLatin1Char('^');
    if (c == QChar(HoejtMinus)) {
        s += QLatin1Char('-');
        Frem();
    } else if (c == QChar(HoejtPlus)) {
        Frem();
    }
    bool cifre = false;
    while (HoejtTal(LastChar(), d)) {
        s += d;
        Frem();
        cifre = true;
    }
    return cifre;
}

void tClipReader::Laes(bool medTal, bool IsNum, QString& s, tClipReadType& CRType)
{
    s.clear();
    CRType = CR_ukendt;
    // A token starts at its own first character (before any blanks), so a cell that turns out
    // to be text is read again from there.
    const QChar c = Fpos > 0 ? LastChar() : Frem();
    const qsizetype start = Fpos;
    if (c.isNull())
        return;
    if (c == QLatin1Char('#')) {
        if (LaesHoved(s)) {
            CRType = CR_Head;
            return;
        }
    } else {
        if (medTal)
            while (LastChar() == QLatin1Char(' '))
                Frem();
        if (Skilletegn(CRType) || ErKontroltegn(LastChar()))
            return;
        FTalStart = Fpos;
        if (medTal && LaesTal(IsNum, s)) {
            CRType = CR_Number;
            return;
        }
    }
    LaesSomTekst(start, s);
    CRType = CR_Text;
}

void tClipReader::ReadCell(bool IsNum, QString& s, tClipReadType& CRType)
{
    Laes(true, IsNum, s, CRType);
}

void tClipReader::ReadQeCell(QString& s, tClipReadType& CRType)
{
    Laes(false, false, s, CRType);
}

// ---- Writer ----

TClipWrite::~TClipWrite()
{
    if (QClipboard* c = Udklipsholder())
        c->setText(FClpTxt);
}

// ---- Numbers of pasted cells ----

void ClipTilTal(const QString& s, double& x, Integer& err)
{
    const qsizetype prik = s.indexOf(QChar(Gangeprik));
    Decimaltal(QStringView(s).left(prik < 0 ? s.size() : prik), x, err);
    if (err != 0 || prik < 0)
        return;
    const Integer laengde = Integer(std::min<qsizetype>(s.size(), std::numeric_limits<Integer>::max()));
    // "⋅", "10", "^" and the exponent.
    const qsizetype hat = prik + 3;
    if (hat >= s.size()) {
        err = laengde;
        return;
    }
    if (s[hat] != QLatin1Char('^')) {
        err = 1;
        return;
    }
    Int64 e = 0;
    Integer pos = 0;
    if (!HeltTal(QStringView(s).mid(hat + 1), e, pos)) {
        err = Integer(hat + 1 + pos);
        return;
    }
    if (std::llabs(e) >= 308) {
        err = laengde;
        return;
    }
    // The factor as the decimal conversion gives it, so that it is exactly the nearest double.
    const std::string potens = "1e" + std::to_string(e);
    double faktor = 1;
    std::from_chars(potens.data(), potens.data() + potens.size(), faktor);
    double r = 0;
    err = MulOk(r, x, faktor);
    if (err == 0)
        x = r;
}

bool ClipErTal(const QString& s, double& x, Integer& err)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    if (i == s.size() || s[i] == QLatin1Char('\'')) {
        x = 0;
        err = 1;
        return false;
    }
    ClipTilTal(s.mid(i), x, err);
    return err == 0;
}
