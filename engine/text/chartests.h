#pragma once

// Character tests of the expression and program language, and the superscript texts of powers of
// ten. The letter and digit classes are the language's own small tables, deliberately narrower
// than Unicode's (QChar::isLetter would accept thousands of letters the scanner must not).

#include <QChar>
#include <QString>

namespace Chars {
// Superscript digits 0..9; note that 1, 2 and 3 live in Latin-1, the others at U+2070.
inline constexpr char16_t SuperDigits[10] = {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074,
                                             0x2075, 0x2076, 0x2077, 0x2078, 0x2079};
inline constexpr char16_t SuperMinus = 0x207B;  // ⁻
inline constexpr char16_t SuperPlus = 0x207A;   // ⁺
// U+2071 (superscript latin small i) is counted as a superscript digit by IsSuperDigit, so a
// number written with it is seen as one token, but it never converts to a digit.
inline constexpr char16_t SuperOddOne = 0x2071;
inline constexpr char16_t SubDigitZero = 0x2080;  // ₀ .. ₉ are U+2080 .. U+2089
inline constexpr char16_t MultDot = 0x22C5;       // ⋅ the multiplication sign of the system
inline constexpr char16_t MiddleDot = 0x00B7;     // · also read as multiplication
inline constexpr char16_t Integral = 0x222B;      // ∫
inline constexpr char16_t Root = 0x221A;          // √
inline constexpr char16_t Degree = 0x00B0;        // °
inline constexpr char16_t SmallPi = 0x03C0;       // π
inline constexpr char16_t CapitalPhi = 0x03A6;    // Φ
inline constexpr char16_t CapitalSigma = 0x03A3;  // Σ
inline constexpr char16_t LessEqual = 0x2264;     // ≤
inline constexpr char16_t GreaterEqual = 0x2265;  // ≥
inline constexpr char16_t NotEqual = 0x2260;      // ≠
}  // namespace Chars

// ASCII digit 0..9.
bool IsDigit(QChar c);
// A–Z or a–z.
bool IsAsciiLetter(QChar c);
// Æ Ø Å æ ø å.
bool IsDanishLetter(QChar c);
// Capital Greek letters U+0391..U+03A9, small ones U+03B1..U+03C9, and either.
bool IsGreekUpper(QChar c);
bool IsGreekLower(QChar c);
bool IsGreek(QChar c);
// A letter of the language: ASCII, Danish or Greek.
bool IsLetter(QChar c);
// A name starts with a letter or "_" and continues with letters, "_", digits and subscript digits.
bool IsNameStart(QChar c);
bool IsNameChar(QChar c);
// A character of a plain number: a digit or ".".
bool IsNumberChar(QChar c);
// The only blank the scanner skips is U+0020; tabs and line ends are tokens of their own.
bool IsBlank(QChar c);

// One of the ten superscript digits, or U+2071 (see Chars::SuperOddOne).
bool IsSuperDigit(QChar c);
// Subscript digits U+2080..U+2089.
bool IsSubDigit(QChar c);

// For a superscript digit: true and d := the ASCII digit "0".."9". False for every other
// character, U+2071 included, and d is then left as it was.
bool HoejtTal(QChar c, QChar& d);

// The superscript and subscript digit of 0..9 (the digit's value, not its character).
QChar SuperDigit(int d);
QChar SubDigit(int d);

// "⋅10" followed by s with every digit as its superscript digit and "-" as "⁻"; every other
// character of s is dropped (so a "+" sign simply disappears).
QString SuperExpTekst(const QString& s);
// The decimal text of n in superscript digits, "-" as "⁻", without the "⋅10".
QString TiPotensTekst(int n);
