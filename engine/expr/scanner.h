#pragma once

// The scanner of the expression and program language, and the small text helpers built on it
// that split headers, parameter lists, ranges and quoted texts.
//
// Positions are 1-based, as everywhere in the system's text routines; a start position of 0
// counts as 1. They are int so that pos + len never wraps. A text longer than MaxScanLaengde
// UTF-16 units (the limit of the 16-bit positions stored with formulas and error marks) is not
// scanned at all: NextSym then gives one sym_ukendt token, valid false, that covers the whole
// rest of the text, so a caller reports it as an unknown character at the start and a caller
// that skips tokens reaches the end. ScanTekstForLang tells the callers up front.

#include "engine/basetypes.h"
#include "engine/expr/vocabulary.h"

#include <QChar>
#include <QString>

inline constexpr int MaxScanLaengde = 65535;

// True when s is too long to be scanned (see above).
bool ScanTekstForLang(const QString& s);

// The parameter of a token. The original record shares one field between parchar, ParInt and
// ParDouble; here they are separate fields, so reading one the scanner did not set gives its
// old value rather than a reinterpretation of another.
struct tSymParam {
    bool valid = false;
    bool isHigh = false;  // the number was written in superscript digits
    QChar parchar;
    Word ParInt = 0;      // number of a name, keyword, relation, assignment, comment or special
    double ParDouble = 0; // value of a number
};

// Scans one token of s from pos (1-based; 0 counts as 1). On return pos is the position of the
// token's first character and len its length; the next token starts at pos + len. At the end of
// the text typ is sym_eof and len 0; every other token has len >= 1. Parameter fields that do not
// belong to the token's kind keep their values.
void NextSym(const QString& s, int& pos, int& len, tSymtyp& typ, tSymParam& par);

// One token with its place, for code that walks a text token by token.
struct tSym {
    int pos = 0;
    int len = 0;
    tSymtyp typ = sym_eof;
    tSymParam par;

    bool Er(tSymtyp t) const { return typ == t; }
    bool ErSpec(tSpec_nr n) const { return typ == Sym_Spec && par.ParInt == n; }
    int Slut() const { return pos + len; }  // where the next token is scanned from
};

// NextSym from next; next is then advanced past the token.
tSym ScanSym(const QString& s, int& next);

// One number from pos, optionally preceded by "-" (which negates it); pos is advanced past what
// was read. ok is true when a valid number (plain or superscript) was found; x is then its value.
void ScanTalOk(const QString& s, int& pos, double& x, bool& ok);

// The text is exactly one number, optionally preceded by "-".
bool ErEtTal(const QString& s, double& x);

// A number optionally preceded by "-", alone or followed by a multiplication sign, the number 10
// and a superscript exponent («-1.5⋅10⁻³»). The power is taken with the guarded arithmetic;
// false when it overflows, or for any other text.
bool TalMedPotensOk(const QString& s, double& x);

// True when s is one identifier and nothing else; s is then the identifier without the blanks
// around it. A blank text becomes empty and gives false.
bool ErIdentifier(QString& s);

// True when the first token of s is a column-function name.
bool ErSjlFunkFormel(const QString& s);

// Splits s at its first c; without c, before := s and after := empty.
void DelVedTegn(const QString& s, QString& before, QString& after, QChar c);

// Looks name up in a list «(a, b, c)» (the parentheses and commas optional) in Danish
// comparison; true and pos = the 0-based place of the first equal name.
bool NavnIListe(const QString& name, const QString& list, Word& pos);

// A name with an optional parameter list: «f» or «f(x, y)». name := the identifier, params := the
// text after it («(x, y)», or empty), count := the number of parameters. «f()» is refused.
bool NavnOgParamsOk(const QString& s, QString& name, QString& params, Word& count);

// From startpos exactly «(» n identifiers separated by «,» «)», n >= 1; result := the text from
// the «(» to the «)» inclusive.
bool ParamListeOk(const QString& s, int startpos, Word n, QString& result);

// The identifier at 0-based place n of a parameter list «(a, b, c)»; false when there is none.
bool NteParam(const QString& list, Word n, QString& name);

// Splits at the first "," outside parentheses; false when there is none, when s is blank, or
// when a ")" closes more than was opened (first and rest are then empty).
bool DelVedListeSep(const QString& s, QString& first, QString& rest);

// Exactly «a .. b», each number optionally preceded by "-".
bool TalIntervalOk(const QString& s, double& a, double& b);

// Splits a curve definition «expression | t = a .. b» (":" serves when there is no "|").
// expr := the text before the separator; pname := the parameter name; startText and endText :=
// the texts around the first ".." after the relation, or both empty when there is none.
bool ParamIntervalOk(const QString& s, QString& expr, QString& pname, QString& startText,
                     QString& endText);

// The quoted text whose quote character is at start (1-based): the text up to the next equal
// character, which len counts inclusive. Without a closing quote the text runs to the end of s
// (len counts to the last character, and the result keeps every character after the quote).
QString CitatTekst(const QString& s, int start, int& len);
int CitatLaengde(const QString& s, int start);

// The end of an expression that starts at start (1-based): len := the characters before the
// first ",", ";" or "{" (at any depth), before a ")" at depth 0 or before a "(*". False when the
// end of the text comes first.
bool FindSlutParentes(const QString& s, int start, int& len);
