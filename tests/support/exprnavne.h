#pragma once

// A small name resolver for the expression tests: names are frame slots in the order they are
// defined, plain numbers or data objects; running variables get the next free slots. Every call
// is recorded so that tests can check what the compiler asked.

#include "engine/expr/compiler.h"
#include "engine/expr/exprobject.h"
#include "engine/expr/emitter.h"
#include "engine/expr/evaluator.h"
#include "engine/expr/identifier.h"
#include "engine/expr/stackarr.h"

#include <QString>

#include <vector>

struct tKaldt {
    QString navn;
    tIndirection indir;
    Integer k;
};

class tTestNavne : public tIdentifier {
public:
    struct tNavn {
        QString navn;
        double vaerdi = 0;
        tDataObjekt* obj = nullptr;
        Integer k = 'u';  // the k handed back (type letter, or argument count and typed bits)
        Word slot = 0;
    };
    std::vector<tNavn> navne;
    std::vector<QString> lokale;
    std::vector<tKaldt> kald;

    Word Tal(const QString& n, double v, Integer k = 'u')
    {
        navne.push_back({n, v, nullptr, k, Word(navne.size())});
        return navne.back().slot;
    }
    Word Objekt(const QString& n, tDataObjekt* obj, Integer k = 0)
    {
        navne.push_back({n, ObjektTilTal(obj), obj, k, Word(navne.size())});
        return navne.back().slot;
    }

    Word IdHandle(const QString& aName, Word& Err, tIndirection Indir, Integer& k,
                  tDataObjekt*& avar) override
    {
        kald.push_back({aName, Indir, k});
        Err = 0;
        avar = nullptr;
        if (Indir == dirLokall) {
            lokale.push_back(aName);
            k = 0;
            return Word(navne.size() + lokale.size() - 1);
        }
        // Texts, raw names and statistics all stand for slot 0 here.
        if (Indir == DirColf || Indir == dirTekst || (Indir == DirParam && k == 'n'))
            return 0;
        for (std::size_t i = lokale.size(); i-- > 0;)
            if (lokale[i] == aName && Indir == NoBracket) {
                k = 'u';
                return Word(navne.size() + i);
            }
        for (const tNavn& n : navne) {
            if (n.navn == aName) {
                avar = n.obj;
                if (Indir == NoBracket || n.obj == nullptr)
                    k = n.k;
                return n.slot;
            }
        }
        Err = 10;
        return 0;
    }

    // The frame: every name's value, then 0 for every running variable.
    void Ramme(tStackArr& stack) const
    {
        for (double v : RammeVaerdier())
            stack.Push(v);
    }
    std::vector<double> RammeVaerdier() const
    {
        std::vector<double> r;
        for (const tNavn& n : navne)
            r.push_back(n.vaerdi);
        r.resize(r.size() + lokale.size(), 0.0);
        return r;
    }
};

// Compiles text (mode 0) and returns the code, empty on failure.
inline tCodeArr Kompiler(tTestNavne& navne, const QString& text, bool* notAll = nullptr,
                         Word* errpos = nullptr)
{
    tCodeArr code;
    Word pos = 0;
    bool rest = false;
    navne.lokale.clear();
    CompileUdtrykOk(text, navne, pos, rest, code);
    if (notAll)
        *notAll = rest;
    if (errpos)
        *errpos = pos;
    return code;
}

// The outcome of compiling and running text: the value, or the status, or the compile error.
struct tUdfald {
    bool kompileret = false;
    Word fejl = 0;
    Integer status = 0;
    double vaerdi = 0;
};

inline tUdfald Udregn(tTestNavne& navne, const QString& text)
{
    tUdfald u;
    const tCodeArr code = Kompiler(navne, text);
    u.fejl = UdtrFejlNr();
    u.kompileret = !code.IsEmpty();
    if (!u.kompileret)
        return u;
    tStackArr stack;
    navne.Ramme(stack);
    if (UdregnKodeOk(code, stack, 0, u.status))
        u.vaerdi = stack.Pop();
    return u;
}
