// The help window and the help file: the reader and writer of the file's format, counts that the
// file cannot hold, the topics listed and shown, and showing the window again.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "engine/text/binstream.h"
#include "engine/text/helpfile.h"
#include "shell/qehelp.h"
#include "support/shelltest.h"

namespace {

// Exercises the help file's format and the window that shows it, using files built in memory or in
// a temporary folder. Fil packs texts and titles into the bytes of a help file. The format tests
// hand such bytes straight to the reader, while the window tests save them with Gem and then open
// the window through Vis. Topics are paired by position, so several tests use lists of unequal
// length. The last two tests compare the help file in the resources folder with its source text
// and open the window without redirecting HelpDir.
QByteArray Fil(const QStringList& tekster, const QStringList& titler)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SkrivHjaelpefil(buf, {tekster, titler}, QStringLiteral("QemoHelp 1.0")));
    return b;
}

// Points HelpDir at an empty temporary folder for the length of a test, so a test decides by
// calling Gem whether a help file exists and what it holds.
class Hjaelp : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(Mappe.isValid());
        GammelDir = HelpDir;
        // The file name is appended directly to HelpDir, so the closing slash has to be part of
        // it.
        HelpDir = Mappe.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        HelpDir = GammelDir;
        WindowTest::TearDown();
    }
    // The local QFile closes when Gem returns, which puts the bytes on disk before the window is
    // opened. A second call replaces the earlier file.
    void Gem(const QByteArray& b)
    {
        QFile f(HelpDir + QLatin1String(HjaelpFilNavn));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    // The help window as the help menu's "Hjælp" opens it.
    TQeHelp* Vis()
    {
        W->MIHelp->trigger();
        EXPECT_NE(W->QeHelp, nullptr);
        // ASSERT macros need a void function, so a missing window is reported by EXPECT and
        // returned as null; a caller that uses the pointer checks it first.
        if (W->QeHelp == nullptr)
            return nullptr;
        EXPECT_TRUE(W->QeHelp->isVisible());
        return W->QeHelp;
    }
    QStringList Titler(TQeHelp* h) const
    {
        QStringList l;
        for (int i = 0; i < h->ListBox1->count(); ++i)
            l << h->ListBox1->item(i)->text();
        return l;
    }

    QTemporaryDir Mappe;
    QString GammelDir;
};

}  // namespace

TEST(HjaelpeFil, ReadsWhatItWroteAndStopsAtCountsTheFileCannotHold)
{
    const QByteArray b = Fil({"første", "anden"}, {"Et", "To"});
    QBuffer buf;
    buf.setData(b);
    buf.open(QIODevice::ReadOnly);
    tHjaelpIndhold ind;
    EXPECT_TRUE(LaesHjaelpefil(buf, ind));
    EXPECT_EQ(ind.Tekster, (QStringList{"første", "anden"}));
    EXPECT_EQ(ind.Titler, (QStringList{"Et", "To"}));

    // A count of texts far beyond the bytes: nothing is read past it (no allocation for it).
    QByteArray skadet = b;
    // The count follows a 4-byte length, 12 characters of 2 bytes and 4 reserved bytes: 4 + 24 + 4
    // = 32.
    const qsizetype antalPos = 4 + 2 * 12 + 4;  // header "QemoHelp 1.0", reserved
    ASSERT_EQ(skadet[antalPos], char(2));
    // The count is stored low byte first, so setting its fourth byte turns 2 into 0x7f000002, over
    // two billion texts.
    skadet[antalPos + 3] = char(0x7f);
    QBuffer sb;
    sb.setData(skadet);
    sb.open(QIODevice::ReadOnly);
    tHjaelpIndhold ud;
    EXPECT_FALSE(LaesHjaelpefil(sb, ud));
    EXPECT_TRUE(ud.Tekster.isEmpty());
    EXPECT_TRUE(ud.Titler.isEmpty());

    // Negative counts are empty lists; a file cut short keeps what was read whole.
    QBuffer kort;
    // Losing the last ten bytes damages the second title, but both texts and the title "Et" are
    // still complete.
    kort.setData(b.left(b.size() - 10));
    kort.open(QIODevice::ReadOnly);
    tHjaelpIndhold k;
    EXPECT_FALSE(LaesHjaelpefil(kort, k));
    EXPECT_EQ(k.Tekster.size(), 2);
    EXPECT_EQ(k.Titler, QStringList{"Et"});
}

TEST(HjaelpeFil, TheSourceTextMakesOneTopicPerTitle)
{
    // Covers text before the first heading, which is dropped, blank lines around a topic, which
    // are trimmed, a CRLF, which becomes a single newline, and a heading with nothing below it,
    // which keeps an empty text so the lists stay paired.
    const tHjaelpIndhold ind = HjaelpFraKilde(QStringLiteral(
        "kommentar\n## Første emne\n\nlinje 1\r\nlinje 2\n\n## Andet\ntekst\n## Tomt\n"));
    EXPECT_EQ(ind.Titler, (QStringList{"Første emne", "Andet", "Tomt"}));
    EXPECT_EQ(ind.Tekster, (QStringList{"linje 1\nlinje 2", "tekst", ""}));
}

TEST_F(Hjaelp, TheFirstShowListsTheTitlesAndShowsTopicZero)
{
    Gem(Fil({"tekst 0", "tekst 1", "tekst 2"}, {"Nul", "En"}));
    ActivateWindow();
    QTest::keyClick(W.get(), Qt::Key_F1);
    TQeHelp* h = W->QeHelp;
    ASSERT_NE(h, nullptr) << "F1 opens the help window";
    EXPECT_TRUE(QTest::qWaitForWindowExposed(h));
    EXPECT_EQ(h->windowTitle(), QStringLiteral("Qemo hjælp"));
    EXPECT_EQ(Titler(h), (QStringList{"Nul", "En"})) << "the third text has no title";
    EXPECT_EQ(h->ListBox1->currentRow(), 0);
    EXPECT_EQ(h->Memo1->toPlainText(), QStringLiteral("tekst 0"));
    EXPECT_TRUE(h->Memo1->isReadOnly());
    EXPECT_TRUE(h->IsRead);

    // visualItemRect gives viewport coordinates, so the click must go to the viewport and not to
    // the list box itself.
    QTest::mouseClick(h->ListBox1->viewport(), Qt::LeftButton, {},
                      h->ListBox1->visualItemRect(h->ListBox1->item(1)).center());
    EXPECT_EQ(h->Memo1->toPlainText(), QStringLiteral("tekst 1"));

    // Shown again: the same window, the chosen topic, and the texts once.
    h->hide();
    EXPECT_EQ(Vis(), h);
    EXPECT_EQ(h->CurSide, 1);
    // Reading the file again and appending would give six texts here.
    EXPECT_EQ(h->Sider.size(), 3);
    EXPECT_EQ(h->ListBox1->count(), 2);
}

TEST_F(Hjaelp, ATitleWithoutTextChangesNothing)
{
    Gem(Fil({"a", "b"}, {"A", "B", "C"}));
    TQeHelp* h = Vis();
    ASSERT_NE(h, nullptr);
    h->ListBox1->setCurrentRow(1);
    // Row 2 is title "C", but the texts end at index 1. The list moves on while the memo and
    // CurSide stay at topic 1.
    h->ListBox1->setCurrentRow(2);
    EXPECT_EQ(h->Memo1->toPlainText(), QStringLiteral("b"));
    EXPECT_EQ(h->CurSide, 1);
}

TEST_F(Hjaelp, AMissingOrTitlelessFileIsTriedAgainWithoutDoublingItsTexts)
{
    TQeHelp* h = Vis();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->ListBox1->count(), 0);
    EXPECT_FALSE(h->IsRead);

    Gem(Fil({"uden titel"}, {}));
    // Without a title IsRead stays false, so every showing reads the file again. Two rounds reveal
    // whether the texts are replaced or pile up.
    for (int gang = 0; gang < 2; ++gang) {
        h->hide();
        Vis();
        EXPECT_EQ(h->Sider, QStringList{"uden titel"}) << gang;
        EXPECT_FALSE(h->IsRead);
    }

    Gem(Fil({"nu med"}, {"Titel"}));
    h->hide();
    Vis();
    EXPECT_TRUE(h->IsRead);
    EXPECT_EQ(h->Sider, QStringList{"nu med"});
    EXPECT_EQ(h->Memo1->toPlainText(), QStringLiteral("nu med"));
}

TEST(HjaelpeFil, TheShippedFileIsItsSourceTextAndEveryTopicHasAText)
{
    const QString mappe = QStringLiteral(QEMO_TEST_DATA_DIR "/../../resources/");
    QFile kilde(mappe + QStringLiteral("QemoHelp.txt"));
    QFile fil(mappe + QLatin1String(HjaelpFilNavn));
    ASSERT_TRUE(kilde.open(QIODevice::ReadOnly)) << kilde.fileName().toStdString();
    ASSERT_TRUE(fil.open(QIODevice::ReadOnly)) << fil.fileName().toStdString();
    const tHjaelpIndhold forventet = HjaelpFraKilde(QString::fromUtf8(kilde.readAll()));
    tHjaelpIndhold ind;
    ASSERT_TRUE(LaesHjaelpefil(fil, ind));
    EXPECT_EQ(ind.Titler, forventet.Titler) << "write it again with qemo-helpfile";
    EXPECT_EQ(ind.Tekster, forventet.Tekster) << "write it again with qemo-helpfile";
    // The loop below indexes both lists with one counter, so unequal lengths must stop the test
    // here.
    ASSERT_EQ(ind.Titler.size(), ind.Tekster.size());
    EXPECT_GE(ind.Titler.size(), 10);
    for (qsizetype i = 0; i < ind.Titler.size(); ++i) {
        EXPECT_FALSE(ind.Titler[i].isEmpty()) << i;
        EXPECT_GT(ind.Tekster[i].size(), 80) << ind.Titler[i].toStdString();
    }
}

TEST_F(WindowTest, TheHelpWindowShowsTheShippedTopics)
{
    W->MIHelp->trigger();
    TQeHelp* h = W->QeHelp;
    ASSERT_NE(h, nullptr);
    // item(0) is null in an empty list, so the count is checked before the first title is read.
    ASSERT_GT(h->ListBox1->count(), 0) << HelpDir.toStdString();
    EXPECT_EQ(h->ListBox1->item(0)->text(), QStringLiteral("Velkommen til Qemo3"));
    EXPECT_TRUE(h->Memo1->toPlainText().startsWith(QStringLiteral("Qemo3 er et regneark")));
}
