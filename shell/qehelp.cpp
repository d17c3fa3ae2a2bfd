/*
 * Runs the help window: it finds the help file's folder, reads titles and texts into two parallel
 * lists and shows the text belonging to the selected row. The first show triggers the reading
 * through showEvent, which calls LoadHelp and then selects row 0. From then on ListBox1Change
 * copies the chosen entry of Sider into the memo.
 */
#include "shell/qehelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include "engine/text/helpfile.h"

QString HelpDir;

QString GetResourcesDir()
{
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/../share/qemo3"));
    // The help file itself is probed, not just its folder, so an installed folder without it falls
    // through to the source tree.
    if (QFileInfo::exists(installed + QLatin1Char('/') + QLatin1String(HjaelpFilNavn)))
        return installed + QLatin1Char('/');
    return QStringLiteral(QEMO_SOURCE_RESOURCES_DIR "/");
}

TQeHelp::TQeHelp(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("Qemo hjælp"));
    resize(730, 444);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    ListBox1 = new QListWidget(Splitter1);
    Memo1 = new QPlainTextEdit(Splitter1);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({250, 480});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter1);
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TQeHelp::ListBox1Change);
}

void TQeHelp::LoadHelp(QIODevice& fs)
{
    // Clearing and refilling the list can change its current row; ListBox1Change ignores that
    // until the titles are complete.
    Reading = true;
    tHjaelpIndhold ind;
    LaesHjaelpefil(fs, ind);  // a damaged file shows what it held before the damage
    Sider = ind.Tekster;
    ListBox1->clear();
    for (const QString& titel : ind.Titler) {
        auto* item = new QListWidgetItem(titel, ListBox1);
        QFont f = item->font();
        f.setPixelSize(14);
        item->setFont(f);
    }
    CurSide = -1;
    Reading = false;
}

void TQeHelp::ListBox1Change()
{
    if (Reading)
        return;
    const int i = ListBox1->currentRow();
    // Titles and texts may differ in number: with 5 titles and 3 texts, row 4 leaves the memo and
    // CurSide as they were.
    if (i >= 0 && i < Sider.size()) {
        CurSide = i;
        Memo1->setPlainText(Sider[i]);
    }
}

void TQeHelp::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (IsRead)
        return;
    if (QWidget* owner = parentWidget()) {
        const QRect r = owner->frameGeometry();
        // Centres the window on its owner: an owner centre of (600, 400) less the window's own
        // (364, 221) at 730 x 444 gives the corner (236, 179).
        move(r.center() - rect().center());
    }
    QFile f(HelpDir + QLatin1String(HjaelpFilNavn));
    if (!f.open(QIODevice::ReadOnly))
        return;  // no help file: the window stays empty, the next show tries again
    LoadHelp(f);
    f.close();
    if (ListBox1->count() == 0)
        return;
    CurSide = 0;
    ListBox1->setFocus();
    if (!Sider.isEmpty())
        Memo1->setPlainText(Sider[0]);
    ListBox1->setCurrentRow(0);
    IsRead = true;
}
