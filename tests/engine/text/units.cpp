#include "engine/text/units.h"

#include "support/qtprint.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

struct UnitCase
{
    const char* text;  // UTF-8
    double factor;
};

double FactorOf(const char* text)
{
    double f = -12345;
    EXPECT_TRUE(EnhedsFaktorOk(QString::fromUtf8(text), f)) << text;
    return f;
}

bool Accepted(const QString& text)
{
    double f = 0;
    return EnhedsFaktorOk(text, f);
}

}  // namespace

// Symbols, prefixes and products whose factor is a table value or one plain product or quotient
// of table values: these must come out bit for bit.
TEST(Units, ExactFactors)
{
    const UnitCase cases[] = {
        {"m", 1},
        {"Ω", 1},
        {"g", 0.001},
        {"d", 86400},
        {"u", 1.6605387e-27},
        {"e", 1.60217733e-19},
        {"km/h", 1000.0 / 3600.0},
        {"kg·m/s²", 1},
        {"kg⋅m/s^2", 1},
        {"kg*m*s^-2", 1},
        {"kWh", 1e3 * 3600},
        {"MeV", 1e6 * 1.6021773e-19},
        {"μm", 1e-6},
        {"μF", 1e-6},
        {"mmHg", 133.32237},
        {"kPa", 1000},
        {"hk", 735.499},
        {"mp", 1.672621555e-27},
        {"ms", 0.001},
        {"ly", 9460730472580800},
        {"AU", 149597870700},
        {"yr", 31556925.9747},
        {"øre", 0.01},
        {"Ohm", 1},
        {"kOhm", 1000},
        {"torr", 133.32237},
        {"inch", 0.0254},
        {"mbar", 1e-3 * 100000},
        {"kcal", 1e3 * 4.1855},
        {"GHz", 1e9},
        {"nm", 1e-9},
        {"mg", 1e-3 * 0.001},
        {"kt", 1e3 * 1000},
        {"kmmHg", 1e3 * 133.32237},  // a prefix on a long name
        {"°", 0.017453292519943295},
        {"°C", 1},
        {"'", 0.0002908882086657216},
        {"''", 4.84813681109536e-6},
        {"%", 0.01},
        {"2π", 6.283185307179586},
        {"2 pi", 6.283185307179586},
        {"pi", std::numbers::pi},
        {"PI", std::numbers::pi},
        {"Pi", std::numbers::pi},
        {"π", std::numbers::pi},
        {"1000 m", 1000},
        {"0.5", 0.5},
        {"5.", 5},
        {".25", 0.25},
        {"  km  /  h  ", 1000.0 / 3600.0},
        {"(km)/(h)", 1000.0 / 3600.0},
        {"m/s/s", 1},
        {"rad/s", 0.01},  // "rad" is the dose unit of the table, not the radian
        {"°/s", 0.017453292519943295},
    };
    for (const UnitCase& c : cases)
        EXPECT_EQ(FactorOf(c.text), c.factor) << c.text;
}

// The light year is the distance light goes in a Julian year of 365.25 days: 1 ly is
// 9460730472580800 m exactly, and a light year divided by the speed of light is that year in
// seconds.
TEST(Units, TheLightYearIsLightSpeedTimesAJulianYear)
{
    EXPECT_EQ(FactorOf("ly"), 9460730472580800.0);
    EXPECT_EQ(FactorOf("ly"), FactorOf("c") * 365.25 * FactorOf("d"));
    EXPECT_EQ(FactorOf("ly/c"), 31557600.0);
    EXPECT_EQ(FactorOf("Mly"), 1e6 * 9460730472580800.0);
}

// The astronomical unit is a defined length, 149597870700 m exactly; "AE" is its Danish name.
// Light crosses it in 499.004783836156 s.
TEST(Units, TheAstronomicalUnitIsTheDefinedLength)
{
    EXPECT_EQ(FactorOf("AU"), 149597870700.0);
    EXPECT_EQ(FactorOf("AE"), 149597870700.0);
    EXPECT_EQ(FactorOf("AU/c"), 149597870700.0 / 299792458);
    EXPECT_NEAR(FactorOf("AE/c"), 499.004783836156412, 1e-12);
    EXPECT_EQ(FactorOf("kAU"), 1e3 * 149597870700.0);
}

// A word is looked up whole before it is read as prefix + unit; case decides.
TEST(Units, TableWordsBeforePrefixes)
{
    const UnitCase cases[] = {
        {"cd", 1},                // candela, not centi-day
        {"pc", 3.0857e16},        // parsec, not pico-coulomb
        {"mn", 1.6749271018e-27}, // neutron mass
        {"mN", 1e-3},             // millinewton
        {"me", 9.10939e-31},      // electron mass, not milli-e
        {"kp", 9.80665},          // kilopond
        {"min", 60},              // minute, not milli-"in"
        {"Wh", 3600},
        {"Ci", 37000000000},
        {"hp", 745.7},
        {"hh", 1e2 * 3600},       // no table word: hecto-hour
        {"dd", 1e-1 * 86400},
        {"Ms", 1e6},
        {"Gy", 1},                // gray, not giga-year
        {"kr", 1},
    };
    for (const UnitCase& c : cases)
        EXPECT_EQ(FactorOf(c.text), c.factor) << c.text;
}

// Integral exponents are exact products; the others go through the real power (exp of a product
// of logarithms) and are compared to a few units in the last place.
TEST(Units, Powers)
{
    const UnitCase integral[] = {
        {"s^-1", 1},
        {"s^(-1)", 1},
        {"s⁻¹", 1},
        {"s^⁻¹", 1},
        {"s^²", 1},
        {"km²", 1e6},
        {"km^2", 1e6},
        {"(km)^3", 1e9},
        {"h⁻¹", 1.0 / 3600},
        {"h^-(1)", 1.0 / 3600},
        {"h^(-(1))", 1.0 / 3600},
        {"h^-(-1)", 3600},
        {"m/h²", 1.0 / (3600.0 * 3600.0)},
        {"(km/h)^2", (1000.0 / 3600) * (1000.0 / 3600)},
        {"°²", 0.017453292519943295 * 0.017453292519943295},
        {"2^10", 1024},
        {"h^0", 1},
        {"m⁺²", 1},
        {"d^2.0", 86400.0 * 86400.0},
    };
    for (const UnitCase& c : integral)
        EXPECT_EQ(FactorOf(c.text), c.factor) << c.text;
    const UnitCase real[] = {
        {"m^2.5", 1},
        {"mm^0.5", 0.031622776601683791},
        {"h^-0.5", 1 / 60.0},
    };
    for (const UnitCase& c : real)
        EXPECT_DOUBLE_EQ(FactorOf(c.text), c.factor) << c.text;
}

// Text after a complete product is not examined.
TEST(Units, TextAfterTheProductIsIgnored)
{
    const UnitCase cases[] = {
        {"m2", 1},         // a plain number after a unit is no exponent
        {"m (målt)", 1},
        {"km h", 1000},
        {"m)", 1},
        {"s^2^3", 1},
        {"°F", 0.017453292519943295},
        {"m⁻", 1},         // a malformed superscript after a complete unit
    };
    for (const UnitCase& c : cases)
        EXPECT_EQ(FactorOf(c.text), c.factor) << c.text;
}

TEST(Units, Errors)
{
    const char* const cases[] = {
        "",
        "   ",
        "xm",        // x is no prefix
        "Q",
        "kQ",
        "m/",
        "m*",
        "/m",
        "1/0",       // guarded division
        "m/0",
        "0",         // a factor of 0 is no unit
        "0 m",
        "1.2.3",     // two points
        "(m",        // missing ")"
        "((m)",
        ")",
        "m^",
        "m^-",
        "m^--1",
        "m^(2",
        "m^x",
        "s^-²",      // a superscript number in a plain exponent
        "s^(²)",
        "m/²",       // a superscript number after an operator
        "-m",
        "^2",
        "kkm",       // one prefix only
        "mmm",
        "µm",        // U+00B5 MICRO SIGN is not the Greek μ
        "#",
        "ⁱ",         // U+2071 is counted as a superscript digit but is no digit
        "m^ⁱ",
        "⁻",
        "(-1)^0.5",  // the minus is no factor
        "Em^20",     // overflow of the guarded power
        "km^40000",  // beyond the integer power: the real power overflows
        "Em^20.5",
        "0^-1",
        "(Em)^1000",
        "am^100",    // too small: the power underflows to 0
    };
    for (const char* text : cases) {
        double f = 0;
        EXPECT_FALSE(EnhedsFaktorOk(QString::fromUtf8(text), f)) << text;
    }
}

TEST(Units, ProductOverflowIsAnError)
{
    // 1e18 seventeen times over stays finite; once more overflows the guarded product.
    QString big = QStringLiteral("Em");
    for (int i = 0; i < 16; ++i)
        big += QStringLiteral("⋅Em");
    double f = 0;
    ASSERT_TRUE(EnhedsFaktorOk(big, f));
    EXPECT_DOUBLE_EQ(f, 1e306);
    big += QStringLiteral("⋅Em");
    EXPECT_FALSE(EnhedsFaktorOk(big, f));
    EXPECT_FALSE(Accepted(QStringLiteral("1") + QString(400, u'0')));  // out of range
}

TEST(Units, NestingIsBounded)
{
    auto nested = [](int levels, const QString& inner) {
        return QString(levels, u'(') + inner + QString(levels, u')');
    };
    EXPECT_TRUE(Accepted(nested(MaxEnhedsNiveau, QStringLiteral("km"))));
    EXPECT_FALSE(Accepted(nested(MaxEnhedsNiveau + 1, QStringLiteral("km"))));
    EXPECT_TRUE(Accepted(QStringLiteral("m^") + nested(MaxEnhedsNiveau, QStringLiteral("2"))));
    EXPECT_FALSE(Accepted(QStringLiteral("m^") + nested(MaxEnhedsNiveau + 1, QStringLiteral("2"))));
    // Factor and exponent parentheses count together.
    const QString half = QString(MaxEnhedsNiveau / 2, u'(');
    const QString halfClose = QString(MaxEnhedsNiveau / 2, u')');
    EXPECT_TRUE(Accepted(half + QStringLiteral("m^") + half + QStringLiteral("2") + halfClose + halfClose));
    EXPECT_FALSE(Accepted(half + QStringLiteral("(m^") + half + QStringLiteral("2") + halfClose +
                          QStringLiteral(")") + halfClose));
    // Deep nesting is refused without running the recursion down; sequential parentheses are fine.
    EXPECT_FALSE(Accepted(QString(100000, u'(') + QStringLiteral("m")));
    QString many;
    for (int i = 0; i < 2000; ++i)
        many += QStringLiteral("(m)⋅");
    many += QStringLiteral("m");
    EXPECT_TRUE(Accepted(many));
}
