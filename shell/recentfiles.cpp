#include "shell/recentfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "engine/text/binstream.h"
#include "shell/desktop.h"
#include "shell/filedialogs.h"

namespace {

QString DokumentMappe()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// A line of the list file as it was read: its bytes with their line end, so that a line the
// update does not change is written back byte for byte, and the path it names.
struct tListeLinje {
    QByteArray Bytes;
    QString Sti;
};

// The file's lines; a final line end gives no empty last line. The path of a line is its text
// without the line end (LF, or CR LF as other programs write it).
QList<tListeLinje> Linjer(const QByteArray& bytes)
{
    QList<tListeLinje> lines;
    qsizetype fra = 0;
    while (fra < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', fra);
        const qsizetype slut = lf < 0 ? bytes.size() : lf + 1;
        tListeLinje l{bytes.mid(fra, slut - fra), QString()};
        QByteArray tekst = l.Bytes;
        if (tekst.endsWith('\n'))
            tekst.chop(1);
        if (tekst.endsWith('\r'))
            tekst.chop(1);
        l.Sti = QString::fromUtf8(tekst);
        lines.append(l);
        fra = slut;
    }
    return lines;
}

// Two paths name the same list entry when they are equally long and agree character by
// character, the ASCII letters A to Z without regard to case; every other letter (æ, ø, å
// included) must match exactly.
bool SammeSti(const QString& a, const QString& b)
{
    const auto lille = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
    };
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (lille(a[i]) != lille(b[i]))
            return false;
    return true;
}

bool SkrivListe(const QList<tListeLinje>& lines)
{
    const QString path = RecentListPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QByteArray bytes;
    for (const tListeLinje& l : lines)
        bytes += l.Bytes;
    return GemFilSikkert(path, [&bytes](QIODevice& f) { return f.write(bytes) == bytes.size(); });
}

}  // namespace

QString RecentListPath()
{
    return DokumentMappe() + QStringLiteral("/QEMO/QEMO.QEL");
}

QString StandardMappe()
{
    return DokumentMappe() + QStringLiteral("/QEMO/");
}

QStringList LaesSenesteListe()
{
    QFile f(RecentListPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList stier;
    for (const tListeLinje& l : Linjer(f.readAll()))
        stier << l.Sti;
    return stier;
}

void AddToRecentList(const QString& path)
{
    if (path.isEmpty() || path.contains(u'\n') || path.contains(u'\r'))
        return;
    QList<tListeLinje> lines;
    if (QFileInfo::exists(RecentListPath())) {
        QFile f(RecentListPath());
        if (!f.open(QIODevice::ReadOnly))
            return;  // a list that cannot be read is not replaced by a shorter one
        lines = Linjer(f.readAll());
        if (!lines.isEmpty() && SammeSti(lines.constFirst().Sti, path))
            return;
    }
    // The new line goes first, so a last line without a line end stays the last one.
    lines.prepend({path.toUtf8() + '\n', path});
    // The older copy of the path goes (the first one after the new line), so that it is listed
    // once.
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (SammeSti(lines[i].Sti, path)) {
            lines.removeAt(i);
            break;
        }
    if (lines.size() > SenesteAntal)
        lines = lines.mid(0, SenesteAntal);
    SkrivListe(lines);
}

QString OpenFilter()
{
    return QtFilter(QStringLiteral("QEMO|*.qer;*.QER|Søjletabel|*.qes;*.QES|Værditabel|*.qev;*.QEV| Andre filer| *"));
}

QString ShowListOpen(QWidget* owner, const QString& dir)
{
    {
        TFDListOpen dlg(owner);
        if (dlg.FillList()) {
            UpdateFormPosition(&dlg, owner);
            const int svar = dlg.exec();
            if (svar == TFDListOpen::mrValgt)
                return dlg.FileName();
            if (svar != TFDListOpen::mrGennemse)
                return QString();
        }
    }
    return FilDialoger().VaelgAabn(owner, dir, OpenFilter());
}

TFDListOpen::TFDListOpen(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Åbn fil"));
    resize(334, 450);
    Label1 = new QLabel(QStringLiteral("Vælg blandt seneste ..."), this);
    ListBox1 = new QListWidget(this);
    QFont f = ListBox1->font();
    f.setPointSize(14);
    ListBox1->setFont(f);
    Bopen = new QPushButton(QStringLiteral("Gennemse ..."), this);
    SpeedButton1 = new QPushButton(QStringLiteral("Tilbage"), this);
    Bopen->setAutoDefault(false);
    SpeedButton1->setAutoDefault(false);
    connect(Bopen, &QPushButton::clicked, this, [this] { done(mrGennemse); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { done(mrTilbage); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1Click(); });
    ListBox1->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(Bopen);
    layout->addWidget(SpeedButton1);
}

bool TFDListOpen::FillList()
{
    ListBox1->clear();
    const QString path = RecentListPath();
    if (!QFileInfo::exists(path))
        return false;
    FullNames = LaesSenesteListe();
    for (int i = 0; i < FullNames.size() && i < SenesteAntal; ++i) {
        const QFileInfo info(FullNames.at(i));
        if (!info.isFile())
            continue;
        IndexList[ListBox1->count()] = static_cast<Word>(i);
        ListBox1->addItem(info.completeBaseName());
    }
    return !FullNames.isEmpty();
}

void TFDListOpen::ListBox1Click()
{
    const int pos = ListBox1->currentRow();
    if (ListBox1->count() == 0 || pos < 0 || !ListBox1->currentItem()->isSelected())
        return;
    FFileName = FullNames.at(IndexList[pos]);
    done(mrValgt);
}

void TFDListOpen::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        done(mrTilbage);
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFDListOpen::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != ListBox1)
        return QDialog::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            ListBox1Click();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // Coming back to the list restores the entry that was selected when it was left.
        if (ListBox1->count() > 0) {
            const int pos = std::min<int>(LastSelected, ListBox1->count() - 1);
            ListBox1->setCurrentRow(pos, QItemSelectionModel::ClearAndSelect);
        }
        break;
    case QEvent::FocusOut:
        if (ListBox1->count() > 0 && ListBox1->currentItem() != nullptr
            && ListBox1->currentItem()->isSelected()) {
            LastSelected = static_cast<Word>(ListBox1->currentRow());
            ListBox1->clearSelection();
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, e);
}
