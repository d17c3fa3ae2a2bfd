// The clipboard text of the tables: the tokens of the reader in both modes, the line ends, the
// normalised number texts and their conversion, and the writer that changes the clipboard once.

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cmath>

#include "tables/cliptext.h"

namespace {

// The tokens of a whole text, one word each: N:text, T:text, H:name, TAB, NL; the end as END.
QString Tokens(const QString& text, bool IsNum, bool qe = false)
{
    tClipReader r(text);
    QStringList ud;
    for (int n = 0; n < 1000; ++n) {
        QString s;
        tClipReadType t;
        if (qe)
            r.ReadQeCell(s, t);
        else
            r.ReadCell(IsNum, s, t);
        switch (t) {
        case CR_Number: ud << "N:" + s; break;
        case CR_Text: ud << "T:" + s; break;
        case CR_Head: ud << "H:" + s; break;
        case CR_Tab: ud << "TAB"; break;
        case CR_NL: ud << "NL"; break;
        case CR_Tom: ud << "TOM"; break;
        case CR_ukendt: ud << "END"; return ud.join(QLatin1Char(' '));
        }
    }
    return "no end: " + ud.join(QLatin1Char(' '));
}

struct tTokenTilfaelde {
    const char* tekst;
    bool IsNum;
    const char* tokens;
};

class ReadCell : public ::testing::TestWithParam<tTokenTilfaelde> {};

TEST_P(ReadCell, GivesTheTokensOfTheText)
{
    const tTokenTilfaelde& c = GetParam();
    EXPECT_EQ(Tokens(QString::fromUtf8(c.tekst), c.IsNum), QString::fromUtf8(c.tokens))
        << c.tekst << (c.IsNum ? " (numbers)" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Tilfaelde, ReadCell,
    ::testing::Values(
        tTokenTilfaelde{"1\t\t2\r\n", false, "N:1 TAB TAB N:2 NL END"},
        // Blanks before a token vanish, also a cell of blanks alone.
        tTokenTilfaelde{"   \tx", false, "TAB T:x END"},
        tTokenTilfaelde{"  ab c", false, "T:  ab c END"},
        // Header cells: exact names and row labels; anything else after "#" is text.
        tTokenTilfaelde{"#Navn\t#navn\t#\t#12\t#Usik. x", false, "H:Navn TAB T:#navn TAB T:# TAB H:12 TAB H:Usik. T: x END"},
        // A text cell first: the token starts at its first character and the reader goes on.
        tTokenTilfaelde{"abc\tdef", false, "T:abc TAB T:def END"},
        // Every line end counts, so empty lines are kept: lone LF, lone CR, CR LF.
        tTokenTilfaelde{"a\n\nb\n", false, "T:a NL NL T:b NL END"},
        tTokenTilfaelde{"a\r\rb", false, "T:a NL NL T:b END"},
        tTokenTilfaelde{"a\r\n\r\nb\r\n", false, "T:a NL NL T:b NL END"},
        tTokenTilfaelde{"a\n\r\nb", false, "T:a NL NL T:b END"},
        // Decimal commas and E exponents are numbers only in number mode.
        tTokenTilfaelde{"1,5", true, "N:1.5 END"},
        tTokenTilfaelde{"1,5", false, "T:1,5 END"},
        tTokenTilfaelde{"1.5E3", false, "T:1.5E3 END"},
        tTokenTilfaelde{"1.5E-3\t2e7\t1E+5", true, "N:1.5⋅10^-3 TAB N:2⋅10^7 TAB N:1⋅10^+5 END"},
        tTokenTilfaelde{"12\t-0.5\t.5\t3.\t+7", false, "N:12 TAB N:-0.5 TAB N:.5 TAB N:3. TAB N:+7 END"},
        tTokenTilfaelde{",5", true, "N:.5 END"},
        // Powers of ten with a times sign, a caret or superscript digits.
        tTokenTilfaelde{"2*10^-3\t2·10^+5\t2⋅10⁻³\t2⋅10⁺³\t5⋅10¹²", false,
                        "N:2⋅10^-3 TAB N:2⋅10^5 TAB N:2⋅10^-3 TAB N:2⋅10^3 TAB N:5⋅10^12 END"},
        tTokenTilfaelde{"2*3\t2*10^\t2*10\t2⋅10⁻\t1.2.3\t-\t1e5", false,
                        "T:2*3 TAB T:2*10^ TAB T:2*10 TAB T:2⋅10⁻ TAB T:1.2.3 TAB T:- TAB T:1e5 END"},
        // In number mode a blank ends a number: the rest of the cell is the next token.
        tTokenTilfaelde{"4 m", true, "N:4 T: m END"},
        tTokenTilfaelde{"4 m", false, "T:4 m END"},
        tTokenTilfaelde{"1 2\r\n", true, "N:1 N:2 NL END"},
        // A control character other than TAB, CR and LF is an end the reader does not pass.
        tTokenTilfaelde{"1\x01\t2", false, "N:1 END"},
        tTokenTilfaelde{"", false, "END"}));

TEST(ReadQeCell, ReadsEveryCellAsTextWithItsBlanks)
{
    EXPECT_EQ(Tokens("   \t1,5\t#Navn\t#x\r\n12", false, true), "T:    TAB T:1,5 TAB H:Navn TAB T:#x NL T:12 END");
    EXPECT_EQ(Tokens("a\n\nb", false, true), "T:a NL NL T:b END");
}

TEST(ClipReader, ReadsTheWholeOfALongTextAndReadsItAgainAfterReset)
{
    // More than 65535 UTF-16 units: the position does not wrap.
    QString tekst;
    for (int i = 0; i < 30000; ++i)
        tekst += QString::number(i % 10) + QStringLiteral("\r\n");
    ASSERT_GT(tekst.size(), 65535);
    tClipReader r(tekst);
    for (int gang = 0; gang < 2; ++gang) {
        int linjer = 0;
        int tal = 0;
        QString s;
        tClipReadType t;
        for (r.ReadCell(true, s, t); t != CR_ukendt; r.ReadCell(true, s, t)) {
            linjer += t == CR_NL;
            tal += t == CR_Number;
        }
        EXPECT_EQ(linjer, 30000);
        EXPECT_EQ(tal, 30000);
        EXPECT_TRUE(r.LastChar().isNull());
        r.reset();
    }
}

TEST(ClipReader, LastCharIsTheCurrentCharacter)
{
    tClipReader r(QStringLiteral("ab\tc"));
    EXPECT_TRUE(r.LastChar().isNull());
    QString s;
    tClipReadType t;
    r.ReadCell(false, s, t);
    EXPECT_EQ(r.LastChar(), QLatin1Char('\t'));
}

struct tTalTilfaelde {
    const char* tekst;
    bool ok;
    double vaerdi;
};

class ClipTilTal : public ::testing::TestWithParam<tTalTilfaelde> {};

TEST_P(ClipTilTal, ConvertsNumberTexts)
{
    const tTalTilfaelde& c = GetParam();
    double x = -1;
    Integer err = 0;
    ::ClipTilTal(QString::fromUtf8(c.tekst), x, err);
    if (c.ok) {
        EXPECT_EQ(err, 0) << c.tekst;
        EXPECT_DOUBLE_EQ(x, c.vaerdi) << c.tekst;
    } else {
        EXPECT_NE(err, 0) << c.tekst;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tilfaelde, ClipTilTal,
    ::testing::Values(tTalTilfaelde{"12", true, 12}, tTalTilfaelde{"-0.5", true, -0.5},
                      tTalTilfaelde{".5", true, 0.5}, tTalTilfaelde{"3.", true, 3},
                      tTalTilfaelde{"+7", true, 7}, tTalTilfaelde{"1.5E3", true, 1500},
                      tTalTilfaelde{"2⋅10^-3", true, 0.002}, tTalTilfaelde{"1.5⋅10^+3", true, 1500},
                      tTalTilfaelde{"2⋅10^-15", true, 2e-15}, tTalTilfaelde{"1E-999", true, 0},
                      tTalTilfaelde{"1⋅10^-307", true, 1e-307},
                      // Values that would be infinite, broken powers of ten, no number at all.
                      tTalTilfaelde{"1E999", false, 0}, tTalTilfaelde{"3⋅10^400", false, 0},
                      tTalTilfaelde{"1E300⋅10^300", false, 0}, tTalTilfaelde{"2⋅10^", false, 0},
                      tTalTilfaelde{"2⋅10", false, 0}, tTalTilfaelde{"2⋅10⁻³", false, 0},
                      tTalTilfaelde{"2⋅10^3x", false, 0}, tTalTilfaelde{"abc", false, 0},
                      tTalTilfaelde{"1,5", false, 0}, tTalTilfaelde{"inf", false, 0},
                      tTalTilfaelde{"nan", false, 0}, tTalTilfaelde{"0x10", false, 0},
                      tTalTilfaelde{"", false, 0}, tTalTilfaelde{"12 ", false, 0}));

TEST(ClipTilTal, ReadsWhatTheReaderNormalised)
{
    tClipReader r(QStringLiteral("1,5E-3\t2⋅10⁻¹⁵"));
    QString s;
    tClipReadType t;
    double x = 0;
    Integer err = 1;
    r.ReadCell(true, s, t);
    ::ClipTilTal(s, x, err);
    EXPECT_EQ(err, 0);
    EXPECT_DOUBLE_EQ(x, 1.5e-3);
    r.ReadCell(true, s, t);
    r.ReadCell(true, s, t);
    ASSERT_EQ(t, CR_Number);
    ::ClipTilTal(s, x, err);
    EXPECT_EQ(err, 0);
    EXPECT_DOUBLE_EQ(x, 2e-15);
}

TEST(ClipReader, KeepsANumberTokenAsItWasWritten)
{
    tClipReader r(QStringLiteral("  1E999 m\t2,50"));
    QString s;
    tClipReadType t;
    r.ReadCell(true, s, t);
    EXPECT_EQ(t, CR_Number);
    EXPECT_EQ(s, QString::fromUtf8("1⋅10^999"));
    EXPECT_EQ(r.TalSomSkrevet(), "1E999");
    r.ReadCell(true, s, t);
    r.ReadCell(true, s, t);
    r.ReadCell(true, s, t);
    EXPECT_EQ(s, "2.50");
    EXPECT_EQ(r.TalSomSkrevet(), "2,50");
}

TEST(ClipErTal, SkipsBlanksAndRefusesTextValues)
{
    double x = 0;
    Integer err = 0;
    EXPECT_TRUE(ClipErTal(QStringLiteral("  12"), x, err));
    EXPECT_EQ(x, 12);
    EXPECT_FALSE(ClipErTal(QStringLiteral("'12"), x, err));
    EXPECT_FALSE(ClipErTal(QStringLiteral("  '12"), x, err));
    EXPECT_FALSE(ClipErTal(QString(), x, err));
    EXPECT_FALSE(ClipErTal(QStringLiteral("   "), x, err));
    EXPECT_FALSE(ClipErTal(QStringLiteral("12abc"), x, err));
}

TEST(TClipWrite, PutsItsTextOnTheClipboardOnceWhenFinished)
{
    QClipboard* cb = QGuiApplication::clipboard();
    cb->setText(QStringLiteral("før"));
    int aendringer = 0;
    QObject::connect(cb, &QClipboard::dataChanged, [&] { ++aendringer; });
    {
        TClipWrite w;
        w.writeStr(QStringLiteral("#Navn\t#Udtryk"));
        w.writeStr(ClipLinjeslut);
        w.writeStr(QStringLiteral("a\t2\r\n"));
        EXPECT_EQ(cb->text(), QStringLiteral("før"));
    }
    EXPECT_EQ(cb->text(), QStringLiteral("#Navn\t#Udtryk\r\na\t2\r\n"));
    EXPECT_EQ(aendringer, 1);
    EXPECT_EQ(tClipReader::FraClipboard().Tekst(), cb->text());
}

}  // namespace
