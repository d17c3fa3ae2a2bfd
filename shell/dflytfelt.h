#pragma once

// The dialog "Flyt feltindhold" of moving a content into an empty pane: the list of every content
// of the document, "Annuller" and "Ok"; a double click on an entry chooses it. The candidate list
// keeps, per entry, the kind of content to move and its number within its kind.

#include <QDialog>
#include <QString>
#include <vector>

#include "engine/basetypes.h"

class QLabel;
class QListWidget;
class QPushButton;

// What an entry moves: the programs by their kind, the rest by kind and number.
enum tFlytKode : Word {
    fk_Klar = 1,
    fk_Lokke = 2,
    fk_Enkel = 3,
    fk_Soejle = 4,
    fk_Graf = 5,
    fk_Note = 6,
};

struct tFlytEmne {
    Word Kode = 0;
    Word Nr = 0;
    QString Tekst;
};

using tFlytListe = std::vector<tFlytEmne>;

// Appends an entry at the end of the list.
void FlytListeTilfoej(tFlytListe& liste, Word kode, Word nr, const QString& tekst);

class TDFlytFelt : public QDialog {
    Q_OBJECT

public:
    explicit TDFlytFelt(QWidget* owner);

    // The entries' texts, in list order.
    void Fyld(const tFlytListe& liste);
    // The chosen index after "Ok", -1 when none is selected.
    int Valgt() const;

    QLabel* Label1;
    QListWidget* ListBox1;
    QPushButton* Button1;  // "Annuller"
    QPushButton* Button2;  // "Ok"
};
