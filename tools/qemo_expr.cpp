// qemo-expr: the expression harness. Reads lines (UTF-8) from standard input and writes one line
// per line it reads that is neither blank nor a comment: the line itself, and after " => " what it
// gives, so that a case reads on one line and the compiler and evaluator can be checked from
// outside and scripted in tests.
//
//   let NAME = NUMBER        defines a single value (C notation), read as a value-stack slot;
//                            echoed alone
//   # ...                    a comment; blank lines are skipped
//   unit TEXT                => "unit F" (the SI factor) or "unit-error"
//   format W WIDTH EXPR      => "text T": the value of EXPR written with format word W
//   pm WIDTH VALUE UNC       => "text T": VALUE ± UNC written to the uncertainty's precision
//   d/dNAME EXPR             the symbolic derivative of EXPR with respect to the let-name NAME,
//                            evaluated at the current values => "value V", "diff-error N TEXT"
//                            when it cannot be built, "status S" when it cannot be evaluated
//                            (or EXPR's own compile error); with --dump its code is shown
//   anything else            compiled and evaluated => "value V", "compile-error N P TEXT",
//                            "not-all P" (text left over at position P) or "status S"
//
// With --dump the result of every expression is followed by " | code W1 W2 ...": all words of its
// code array as four lowercase hex digits. Numbers are printed as %.17g, independent of any
// locale. A malformed line of the harness's own forms gives "harness-error ..." and the run goes
// on. For example, "2^3^2 => value 64" and, with --dump, "2 => value 2 | code 0003 0102 3200 0000
// 0000".

#include "engine/expr/compileerrors.h"
#include "engine/expr/compiler.h"
#include "engine/expr/derivative.h"
#include "engine/expr/emitter.h"
#include "engine/expr/evaluator.h"
#include "engine/expr/identifier.h"
#include "engine/text/numbertext.h"
#include "engine/expr/scanner.h"
#include "engine/expr/stackarr.h"
#include "engine/text/units.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kMaxNavne = 200;  // slots stay within the operand byte with room for locals

std::string Tal(double v)
{
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
    return std::string(buf, r.ptr);
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A number in C notation: optional sign, digits with an optional point, optional exponent.
// Only finite values; the whole text must be used.
bool LaesTal(std::string_view s, double& v)
{
    s = Trim(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty() || !(s.front() == '-' || s.front() == '.' || (s.front() >= '0' && s.front() <= '9')))
        return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

bool LaesHeltal(std::string_view s, long min, long max, long& v)
{
    s = Trim(s);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && v >= min && v <= max;
}

// Splits off the first blank-separated word of s.
std::string_view ForsteOrd(std::string_view& s)
{
    s = Trim(s);
    const std::size_t i = s.find_first_of(" \t");
    const std::string_view ord = s.substr(0, i);
    s = i == std::string_view::npos ? std::string_view() : s.substr(i);
    return ord;
}

// The names of the harness: each let-value is a frame slot; the running variables of the forms
// (integrate, zero, ...) get the slots after them for the compilation in progress.
class tHarnessNavne : public tIdentifier {
public:
    std::vector<std::pair<QString, double>> vaerdier;
    std::vector<QString> lokale;

    Word IdHandle(const QString& aName, Word& Err, tIndirection Indir, Integer& k,
                  tDataObjekt*& avar) override
    {
        avar = nullptr;
        Err = 0;
        if (Indir == dirLokall) {
            lokale.push_back(aName);
            k = 0;
            return Word(vaerdier.size() + lokale.size() - 1);
        }
        if (Indir != NoBracket) {
            Err = 16;  // the harness has no columns, functions or texts
            return 0;
        }
        for (std::size_t i = lokale.size(); i-- > 0;) {
            if (lokale[i] == aName) {
                k = 'u';
                return Word(vaerdier.size() + i);
            }
        }
        for (std::size_t i = 0; i < vaerdier.size(); ++i) {
            if (vaerdier[i].first == aName) {
                k = 'u';
                return Word(i);
            }
        }
        Err = 10;  // not defined
        return 0;
    }

    void Saet(const QString& navn, double v)
    {
        for (auto& [n, x] : vaerdier) {
            if (n == navn) {
                x = v;
                return;
            }
        }
        vaerdier.emplace_back(navn, v);
    }
};

class tHarness {
public:
    explicit tHarness(bool dump) : mDump(dump) {}

    // Echoes the line and what it gives, on one line.
    void Linje(std::string_view linje)
    {
        const std::string_view t = Trim(linje);
        if (t.empty() || t.front() == '#')
            return;
        mUdfald.clear();
        Udfoer(t);
        std::string ud(t);
        for (std::size_t i = 0; i < mUdfald.size(); ++i)
            ud += (i == 0 ? " => " : " | ") + mUdfald[i];
        std::cout << ud << '\n';
    }

private:
    bool mDump;
    tHarnessNavne mNavne;
    std::vector<std::string> mUdfald;  // what the line being read gives, in order

    void Skriv(const std::string& s) { mUdfald.push_back(s); }
    void Fejl(const std::string& s) { Skriv("harness-error " + s); }

    void Udfoer(std::string_view t)
    {
        std::string_view rest = t;
        const std::string_view ord = ForsteOrd(rest);
        if (ord == "let")
            return Let(rest);
        if (ord == "unit")
            return Enhed(rest);
        if (ord == "format")
            return Format(rest);
        if (ord == "pm")
            return PlusMinus(rest);
        if (ord.starts_with("d/d"))
            return Afledt(ord.substr(3), rest);
        double v = 0;
        tCodeArr code;
        if (Udregn(t, v, code))
            Skriv("value " + Tal(v));
        Dump(code);
    }

    void Let(std::string_view rest)
    {
        const std::size_t lig = rest.find('=');
        if (lig == std::string_view::npos)
            return Fejl("let needs NAME = NUMBER");
        const std::string_view navnTekst = Trim(rest.substr(0, lig));
        QString navn = QString::fromUtf8(navnTekst.data(), qsizetype(navnTekst.size()));
        if (!ErIdentifier(navn))
            return Fejl("bad name: " + std::string(navnTekst));
        double v = 0;
        if (!LaesTal(rest.substr(lig + 1), v))
            return Fejl("bad number: " + std::string(Trim(rest.substr(lig + 1))));
        if (mNavne.vaerdier.size() >= kMaxNavne)
            return Fejl("too many names");
        mNavne.Saet(navn, v);
    }

    void Enhed(std::string_view rest)
    {
        const std::string_view t = Trim(rest);
        double f = 0;
        if (EnhedsFaktorOk(QString::fromUtf8(t.data(), qsizetype(t.size())), f))
            Skriv("unit " + Tal(f));
        else
            Skriv("unit-error");
    }

    void Format(std::string_view rest)
    {
        long w = 0, bredde = 0;
        if (!LaesHeltal(ForsteOrd(rest), 0, 0xFFFF, w))
            return Fejl("format needs a format word 0..65535");
        if (!LaesHeltal(ForsteOrd(rest), 0, 200, bredde))
            return Fejl("format needs a width 0..200");
        double v = 0;
        tCodeArr code;
        if (Udregn(Trim(rest), v, code))
            Skriv("text " + TalTilTekst(Word(w), Integer(bredde), v).toStdString());
        Dump(code);
    }

    void PlusMinus(std::string_view rest)
    {
        long bredde = 0;
        if (!LaesHeltal(ForsteOrd(rest), 0, 200, bredde))
            return Fejl("pm needs a width 0..200");
        const std::string_view vTekst = ForsteOrd(rest);
        const std::string_view uTekst = ForsteOrd(rest);
        if (uTekst.empty() || !Trim(rest).empty())
            return Fejl("pm takes WIDTH VALUE UNCERTAINTY");
        double v = 0, u = 0;
        if (!LaesTal(vTekst, v))
            return Fejl("bad number: " + std::string(vTekst));
        if (!LaesTal(uTekst, u))
            return Fejl("bad number: " + std::string(uTekst));
        Skriv("text " + TalPlusMinusTekst(Integer(bredde), v, u).toStdString());
    }

    void Dump(const tCodeArr& code)
    {
        if (!mDump)
            return;
        std::string s = "code";
        char buf[8];
        for (int i = 0; i < code.Length(); ++i) {
            std::snprintf(buf, sizeof buf, " %04x", unsigned(code.At(i)));
            s += buf;
        }
        Skriv(s);
    }

    void Afledt(std::string_view navnTekst, std::string_view rest)
    {
        const QString navn = QString::fromUtf8(navnTekst.data(), qsizetype(navnTekst.size()));
        std::size_t slot = 0;
        while (slot < mNavne.vaerdier.size() && mNavne.vaerdier[slot].first != navn)
            ++slot;
        if (slot == mNavne.vaerdier.size())
            return Fejl("d/d needs a name defined with let: " + std::string(navnTekst));
        tCodeArr code;
        if (!Kompiler(Trim(rest), code))
            return;
        tKonstantDIdHandle konstant;
        tCodeArr afledt;
        if (!MakeDiffKode(code, Word(slot), konstant, afledt)) {
            const Word nr = UdtrFejlNr();
            Skriv("diff-error " + std::to_string(nr) + " " + UdtrFejlTekst(nr).toStdString());
            return;
        }
        double v = 0;
        if (Koer(afledt, v))
            Skriv("value " + Tal(v));
        Dump(afledt);
    }

    // Compiles text into code; prints the compile error or leftover itself and returns false
    // then.
    bool Kompiler(std::string_view text, tCodeArr& code)
    {
        const QString udtryk = QString::fromUtf8(text.data(), qsizetype(text.size()));
        mNavne.lokale.clear();
        Word errpos = 0;
        bool notAll = false;
        const bool ok = CompileUdtrykOk(udtryk, mNavne, errpos, notAll, code);
        if (!ok) {
            const Word nr = UdtrFejlNr();
            Skriv("compile-error " + std::to_string(nr) + " " + std::to_string(errpos) + " " +
                  UdtrFejlTekst(nr).toStdString());
            return false;
        }
        if (notAll) {
            Skriv("not-all " + std::to_string(errpos));
            return false;
        }
        return true;
    }

    // Runs code on a frame of the let-values and the running variables of the last compilation;
    // prints the status itself and returns false when it fails.
    bool Koer(const tCodeArr& code, double& v)
    {
        tStackArr stack;
        for (const auto& navn : mNavne.vaerdier)
            stack.Push(navn.second);
        for (std::size_t i = 0; i < mNavne.lokale.size(); ++i)
            stack.Push(0.0);
        Integer err = 0;
        const bool koert = UdregnKodeOk(code, stack, 0, err);
        if (koert)
            v = stack.Pop();
        else
            Skriv("status " + std::to_string(err));
        return koert;
    }

    // Compiles and evaluates text into code; prints the compile error, leftover or status
    // itself and returns false then.
    bool Udregn(std::string_view text, double& v, tCodeArr& code)
    {
        return Kompiler(text, code) && Koer(code, v);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    bool dump = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--dump") {
            dump = true;
        } else {
            std::fprintf(stderr, "usage: %s [--dump] < lines\n", argv[0]);
            return 2;
        }
    }
    tHarness harness(dump);
    std::string linje;
    while (std::getline(std::cin, linje))
        harness.Linje(linje);
    return 0;
}
