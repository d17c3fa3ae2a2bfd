// The help topic "Kopier og sæt ind" describes the text the tables really put on the clipboard:
// a number copied from a value table is written there exactly as the help shows it, under a
// header cell, and a number with a decimal comma, as a spreadsheet copies it, is read back.

#include "scenarios/scenario.h"

#include "shell/qehelp.h"

#include <QListWidget>
#include <QPlainTextEdit>

namespace {

class HelpClipboard : public Scenario {
protected:
    // The help window on the topic titled titel, chosen with a click in its list.
    QString Emne(const QString& titel)
    {
        W->MIHelp->trigger();
        TQeHelp* h = W->QeHelp;
        if (h == nullptr)
            return QStringLiteral("<no help window>");
        const QList<QListWidgetItem*> fundet = h->ListBox1->findItems(titel, Qt::MatchExactly);
        if (fundet.size() != 1)
            return QStringLiteral("<no topic %1>").arg(titel);
        QTest::mouseClick(h->ListBox1->viewport(), Qt::LeftButton, {},
                          h->ListBox1->visualItemRect(fundet.front()).center());
        return h->Memo1->toPlainText();
    }
};

}  // namespace

TEST_F(HelpClipboard, TheTopicShowsTheNumberAsTheCopyWritesIt)
{
    ttbEnkel* vt = VaerdiTabel(Ftopleft);
    ASSERT_NE(vt, nullptr);
    Indtast(vt, {1, 1}, QStringLiteral("N"));
    Indtast(vt, {1, 2}, QStringLiteral("1.4*10^44"));
    QTest::mouseClick(vt, Qt::LeftButton, {}, CelleMidt(vt, {1, 3}));
    Tast(Qt::Key_C, Qt::ControlModifier);
    const QString kopi = QGuiApplication::clipboard()->text();
    const QStringList linjer = kopi.split(QStringLiteral("\r\n"));
    ASSERT_EQ(linjer.size(), 3) << kopi.toStdString();
    EXPECT_TRUE(linjer[0].startsWith(QLatin1Char('#'))) << kopi.toStdString();
    EXPECT_EQ(linjer[1], QString::fromUtf8("1.4⋅10⁴⁴"));

    const QString emne = Emne(QStringLiteral("Kopier og sæt ind"));
    EXPECT_TRUE(emne.contains(linjer[1])) << emne.toStdString();
    for (const char* ord : {"tabulator", "\"#\"", "apostrof", "decimalpunktum", "decimalkomma", "hævet skrift"})
        EXPECT_TRUE(emne.contains(QString::fromUtf8(ord))) << ord;

    // A number as a spreadsheet with the Danish format copies it: decimal comma, no header.
    QGuiApplication::clipboard()->setText(QStringLiteral("1,5\r\n"));
    Indtast(vt, {2, 1}, QStringLiteral("M"));
    vt->activateWindow();
    QTest::mouseClick(vt, Qt::LeftButton, {}, CelleMidt(vt, {2, 3}));
    Tast(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Celle(vt, {2, 3}), QStringLiteral("1.5"));
}
