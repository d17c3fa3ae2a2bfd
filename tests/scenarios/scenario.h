#pragma once

// What the scenarios share: the real main window (support/shelltest.h) and the user's ways into
// it, so that a scenario reads as the steps a user takes. Panes get their content from the insert
// menu, programs and cells are typed key by key, runs start from the tool bar's run buttons,
// dialogs open from the panes' tools buttons and the file menu, and what the user sees is read
// back: cell texts, status fields, the pixels of a grab.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSpinBox>

#include <functional>

#include "datamodel/recalcstate.h"
#include "editing/displaymetrics.h"
#include "editing/qe3memo.h"
#include "graphs/axes/akseopl.h"
#include "graphs/dialogs/grafvardialog.h"
#include "graphs/field/grafpopup.h"
#include "graphs/field/grafstyr.h"
#include "graphs/field/tgraf.h"
#include "language/klokke.h"
#include "shell/questions.h"
#include "shell/recentfiles.h"
#include "shell/settingsdialogs.h"
#include "shell/showvalue.h"
#include "support/modalsvar.h"
#include "support/qtprint.h"
#include "support/shelltest.h"
#include "tables/columntable.h"
#include "tables/valuetable.h"

class Scenario : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ActivateWindow();
    }

    void TearDown() override
    {
        LoopMax = 10000;
        // The font size and its metrics hold for the whole program: the next scenario's window
        // starts at the size a new project has.
        FontSize = 14;
        MetricsValid = false;
        WindowTest::TearDown();
    }

    // ---- Panes from the insert menu ----
    template <class T>
    T* Indsaet(tFeltPos pos, QAction* art, Word page = 1)
    {
        TFelt* pane = Pane(page, pos);
        ChooseInInsertMenu(W.get(), pane, art);
        return qobject_cast<T*>(pane->MyContent.data());
    }
    tQe3Memo* KlarProgram(tFeltPos pos) { return Indsaet<tQe3Memo>(pos, W->MIKlar); }
    tQe3Memo* LoekkeProgram(tFeltPos pos) { return Indsaet<tQe3Memo>(pos, W->MILokke); }
    tQe3Memo* Note(tFeltPos pos) { return Indsaet<tQe3Memo>(pos, W->MINote); }
    ttbEnkel* VaerdiTabel(tFeltPos pos) { return Indsaet<ttbEnkel>(pos, W->MIEnkel); }
    ttbSoejle* SoejleTabel(tFeltPos pos) { return Indsaet<ttbSoejle>(pos, W->MISoejle); }
    tTGraf* Graf(tFeltPos pos) { return Indsaet<tTGraf>(pos, W->MIGraf); }

    // ---- Typing ----
    // A click into the field, then the text key by key; a line break is the Return key.
    static void Skriv(QWidget* felt, const QString& tekst)
    {
        QTest::mouseClick(felt, Qt::LeftButton, {}, QPoint(20, 10));
        SkrivHer(tekst);
    }
    // The text key by key to whatever holds the focus at each key.
    static void SkrivHer(const QString& tekst)
    {
        for (QChar c : tekst) {
            QWidget* fokus = QApplication::focusWidget();
            ASSERT_NE(fokus, nullptr);
            if (c == QLatin1Char('\n'))
                QTest::keyClick(fokus, Qt::Key_Return);
            else
                QTest::keyClicks(fokus, QString(c));
        }
    }
    // A key to whatever holds the focus.
    static void Tast(Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr);
        QTest::keyClick(fokus, k, m);
    }

    // ---- Tables ----
    static QPoint CelleMidt(TtbBasis* t, tCell c)
    {
        QRect r;
        t->CellRect(c, r);
        return r.center();
    }
    // A click on the cell, its text typed and ended with Return.
    static void Indtast(TtbBasis* t, tCell c, const QString& tekst)
    {
        QTest::mouseClick(t, Qt::LeftButton, {}, CelleMidt(t, c));
        SkrivHer(tekst);
        Tast(Qt::Key_Return);
    }
    // The text a cell shows.
    static QString Celle(TtbBasis* t, tCell c)
    {
        QString s;
        t->GetDataOk(c, s, 16);
        return s;
    }

    // ---- Graphs ----
    // The pane's tools button opens the graph's popup; a click chooses item.
    void GrafPunkt(tTGraf* g, QAction* item)
    {
        TFelt* pane = qobject_cast<TFelt*>(g->parentWidget());
        ASSERT_NE(pane, nullptr);
        QTest::mouseClick(pane->MySpeedTools, Qt::LeftButton);
        tGrafPopup* m = W->PopupMenuGrf;
        ASSERT_TRUE(QTest::qWaitFor([m] { return m->isVisible(); }, 2000));
        ASSERT_TRUE(item->isEnabled());
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(item).center());
        ASSERT_TRUE(QTest::qWaitFor([m] { return !m->isVisible(); }, 2000));
    }
    // A new curve through "Grafvariable": the two texts typed into the next free row, the
    // marker and line type chosen with the choosers' ">" buttons, then "OK".
    void NyKurve(tTGraf* g, const QString& x, const QString& y, int pktTrin, int linTrin)
    {
        tModalSvar<TDGrafVar> svar([&](TDGrafVar* d) {
            d->FCurcell = {Integer(d->GrafAntal() + 1), 1};
            d->RectTabel->setFocus();
            for (const QString& tekst : {x, y}) {
                for (QChar c : tekst)
                    QTest::keyClicks(d->IsEditing ? static_cast<QWidget*>(d->TabEdit) : d->RectTabel, QString(c));
                QTest::keyClick(d->TabEdit, Qt::Key_Return);
            }
            for (int i = 0; i < pktTrin; ++i)
                QTest::mouseClick(d->BPktOp, Qt::LeftButton);
            for (int i = 0; i < linTrin; ++i)
                QTest::mouseClick(d->BLinOp, Qt::LeftButton);
            QTest::mouseClick(d->BOK, Qt::LeftButton);
        });
        GrafPunkt(g, W->PopupMenuGrf->MIGrafVar);
        ASSERT_TRUE(QTest::qWaitFor([&] { return svar.Svaret() && QApplication::activeModalWidget() == nullptr; }, 5000));
    }
    // A click on the field at the pixel of (x, y), after a first click that makes the field the
    // active one.
    static void KlikPaa(tTGraf* g, double x, double y)
    {
        const QPoint p = Omkring(g, x, y, 0).topLeft();
        if (!g->IsActive)
            QTest::mouseClick(g, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseClick(g, Qt::LeftButton, {}, p);
    }

    // ---- The file menu ----
    // The tool bar's "Filer" opens the file menu; a click chooses item.
    void FilPunkt(QAction* item)
    {
        QTest::mouseClick(W->SpeedFiler, Qt::LeftButton);
        QMenu* m = W->PopupMenuFiler;
        ASSERT_TRUE(QTest::qWaitFor([m] { return m->isVisible(); }, 2000));
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(item).center());
        ASSERT_TRUE(QTest::qWaitFor([m] { return !m->isVisible(); }, 2000));
    }
    // "Skriftstørrelse ...": the size typed over the old one, Return; the document then has it.
    void Skriftstoerrelse(Word px)
    {
        tModalSvar<TDFontSize> svar([&](TDFontSize* d) {
            d->NumberBox1->setFocus();
            d->NumberBox1->selectAll();
            QTest::keyClicks(d->NumberBox1, QString::number(px));
            QTest::keyClick(d->NumberBox1, Qt::Key_Return);
        });
        FilPunkt(W->MenuItemFntSize);
        ASSERT_TRUE(QTest::qWaitFor([&] { return svar.Svaret() && QApplication::activeModalWidget() == nullptr; }, 5000));
        ASSERT_EQ(FontSize, px);
        // Without a window manager nothing hands the keyboard back to the window when the
        // dialog closes: the user's next click into the window does, so the test waits for it.
        ActivateWindow();
    }
    // "Gem som ...": the save dialog answered with the path fil, which then exists.
    void GemSom(const QString& fil)
    {
        FilSvar.Svar = {fil};
        FilPunkt(W->MenuItemSaveas);
        ASSERT_TRUE(QFile::exists(fil)) << Beskeder.join(QLatin1Char('|')).toStdString();
    }
    // "Åbn" with no recent files, so that it goes straight to the system's open dialog, answered
    // with the path fil.
    void Aabn(const QString& fil)
    {
        QFile::remove(RecentListPath());
        FilSvar.Svar = {fil};
        FilPunkt(W->MenuItemOpen);
    }

    // "Afslut", then the program started again as `qemo3 FIL` starts it (fil empty: with no
    // file). A change since the last save is not saved.
    void Genstart(const QString& fil)
    {
        Svar.GemSvar = tGemSvar::Nej;
        FilPunkt(W->MenuItemAfslut);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !W->isVisible(); }, 2000));
        StartVindue(fil);
        ActivateWindow();
    }

    // ---- Runs, from the tool bar's run buttons ----
    // "Klargør": the set-up program runs once.
    void Klargoer()
    {
        QTest::mouseClick(W->SpeedButtonReset, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return W->FDokument.FKlarLokke->Ready() && !W->FDokument.FKlarLokke->Koerer(); }, 5000))
            << "status: " << W->LabelStatus3->text().toStdString() << " " << Beskeder.join(QLatin1Char('|')).toStdString();
    }
    // "Kør": the loop program runs its passes (the loop limit) to the end.
    void Koer(Word passes)
    {
        LoopMax = passes;
        QTest::mouseClick(W->SpeedButtonRun, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [this, passes] { return W->FDokument.FKlarLokke->LoekkOpdNr() >= passes && !W->FDokument.FKlarLokke->Koerer(); }, 30000))
            << "passes: " << W->FDokument.FKlarLokke->LoekkOpdNr() << ", status: " << W->LabelStatus3->text().toStdString();
    }

    // "Kør" on a loop program whose "showvalue" shows a value once during the run: the real
    // "Vis værdi" opens, the run waits in it at that very pass while undervejs looks at the
    // window, and "Fortsæt" lets the run go on to its end. So what a run shows halfway is seen
    // at the pass it belongs to, however fast the machine runs the passes.
    void KoerOgSeUndervejs(Word passes, const std::function<void()>& undervejs)
    {
        tSpoergsmaal* stedfortraeder = SetSpoergsmaal(nullptr);
        tModalSvar<TDShowValue> svar(
            [&](TDShowValue* d) {
                EXPECT_TRUE(W->FDokument.FKlarLokke->Koerer());
                undervejs();
                QTest::mouseClick(d->ButtonFortsaet, Qt::LeftButton);
            },
            30000);
        Koer(passes);
        SetSpoergsmaal(stedfortraeder);
        EXPECT_TRUE(svar.Svaret()) << "no value was shown during the run";
    }

    // ---- The picture ----
    static QImage Billede(QWidget* w) { return w->grab().toImage(); }
    // With QEMO_SCENARIO_PNG naming a folder, the picture of the whole window (or of the dialog
    // w) is kept there as NAME.png, to be looked at.
    void GemSkaermbillede(const char* navn, QWidget* w = nullptr) const
    {
        const QString mappe = qEnvironmentVariable("QEMO_SCENARIO_PNG");
        QWidget* vindue = w != nullptr ? w : W.get();
        if (!mappe.isEmpty())
            vindue->grab().save(mappe + QLatin1Char('/') + QLatin1String(navn) + QStringLiteral(".png"));
    }
    // The pixels of rect in img that pass test.
    static int Antal(const QImage& img, const QRect& rect, const std::function<bool(QColor)>& test)
    {
        int n = 0;
        const QRect r = rect.intersected(img.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += test(QColor(img.pixel(x, y)));
        return n;
    }
    // The colour c, or c blended with the white ground down to a third of its strength (a
    // smoothed edge, or a thin line between two pixel rows).
    static std::function<bool(QColor)> Naer(QColor c, int tol = 40)
    {
        return [c, tol](QColor p) {
            const int ref[3] = {c.red(), c.green(), c.blue()};
            const int pix[3] = {p.red(), p.green(), p.blue()};
            int k = 0;  // the channel that tells the colour from white the most
            for (int i = 1; i < 3; ++i)
                if (255 - ref[i] > 255 - ref[k])
                    k = i;
            if (ref[k] == 255)
                return p == c;
            const double styrke = double(255 - pix[k]) / (255 - ref[k]);
            if (styrke < 0.33 || styrke > 1.1)
                return false;
            for (int i = 0; i < 3; ++i)
                if (std::abs(pix[i] - (255 - styrke * (255 - ref[i]))) > tol)
                    return false;
            return true;
        };
    }
    // The plot area of a graph in its own pixels.
    static QRect PlotOmraade(const tTGraf* g)
    {
        return QRect(QPoint(g->FAkse1->MinPos, g->FAkse2->MaxPos), QPoint(g->FAkse1->MaxPos, g->FAkse2->MinPos));
    }
    // A small square about the pixel of the axis values (x, y).
    static QRect Omkring(const tTGraf* g, double x, double y, int r = 2)
    {
        Integer px = 0, py = 0;
        EXPECT_TRUE(g->Vaerdi2Pix(x, y, px, py));
        return QRect(px - r, py - r, 2 * r + 1, 2 * r + 1);
    }

    // ---- The clipboard ----
    static void TomUdklipsholder() { QGuiApplication::clipboard()->clear(); }
    static void BilledeIUdklipsholder()
    {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(img);
    }
};
