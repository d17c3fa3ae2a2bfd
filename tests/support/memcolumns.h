#pragma once

// In-memory columns for engine tests: installs a column access over plain vectors of cells, so the
// column operations can be tested without the data model. A column is handed to the engine as an
// opaque top_datt reference that is never dereferenced as a data object.

#include "engine/numlib/columnaccess.h"
#include "engine/text/danish.h"
#include "engine/expr/valpk.h"

#include <QString>
#include <QVariant>
#include <limits>
#include <memory>
#include <vector>

class tMemSjlAdgang : public tSjlAdgang {
public:
    struct Cell {
        tValiditet kind = va_tom;
        double v = 0;
        QString txt;
    };
    struct Column {
        std::vector<Cell> rows;
    };

    tMemSjlAdgang() { mOld = SetSjlAdgang(this); }
    ~tMemSjlAdgang() override { SetSjlAdgang(mOld); }

    // A new column holding the given cells: a double is a number, a QString a text, an invalid
    // QVariant an empty row.
    top_datt* Add(const std::vector<QVariant>& cells = {})
    {
        auto col = std::make_unique<Column>();
        for (const QVariant& c : cells) {
            Cell cell;
            if (c.typeId() == QMetaType::QString) {
                cell.kind = va_tekst;
                cell.txt = c.toString();
            } else if (c.isValid()) {
                cell.kind = va_tal;
                cell.v = c.toDouble();
            }
            col->rows.push_back(cell);
        }
        mColumns.push_back(std::move(col));
        return Ref(mColumns.back().get());
    }

    // A new column of numbers.
    top_datt* AddTal(const std::vector<double>& numbers)
    {
        std::vector<QVariant> cells(numbers.begin(), numbers.end());
        return Add(cells);
    }

    // The numbers of the column's rows (texts and empty rows as NaN, for comparisons in tests).
    std::vector<Cell>& Rows(top_datt* S) { return Col(S)->rows; }
    std::vector<double> Numbers(top_datt* S)
    {
        std::vector<double> out;
        if (Column* c = Col(S))
            for (const Cell& cell : c->rows)
                out.push_back(cell.kind == va_tal ? cell.v : std::numeric_limits<double>::quiet_NaN());
        return out;
    }

    Integer SidsteRaekke(top_datt* S) override
    {
        Column* c = Col(S);
        return c ? Integer(c->rows.size()) - 1 : -1;
    }
    bool VaerdiOk(top_datt* S, Word r, double& v) override
    {
        const Cell* cell = At(S, r);
        if (!cell || cell->kind != va_tal)
            return false;
        v = cell->v;
        return true;
    }
    Integer TalAntal(top_datt* S) override
    {
        Column* c = Col(S);
        if (!c)
            return -1;
        Integer i = 0;
        while (size_t(i) < c->rows.size() && c->rows[size_t(i)].kind == va_tal)
            ++i;
        return i;
    }
    bool TekstOk(top_datt* S, Word r, QString& txt) override
    {
        const Cell* cell = At(S, r);
        if (!cell || cell->kind != va_tekst)
            return false;
        txt = cell->txt;
        return true;
    }
    void PutTal(top_datt* S, Word r, double v) override { Put(S, r, {va_tal, v, {}}); }
    void RydFra(top_datt* S, Word r) override
    {
        if (Column* c = Col(S); c && r < c->rows.size())
            c->rows.resize(r);
    }
    void PutNoegle(top_datt* S, Word r, const tSjlNoegle& k) override
    {
        if (k.slags == tSjlNoegle::Tal)
            Put(S, r, {va_tal, k.tal, {}});
        else if (k.slags == tSjlNoegle::Tekst)
            Put(S, r, {va_tekst, 0, k.tekst});
        else
            Put(S, r, {va_na, 0, {}});
    }
    bool Noegle(top_datt* S, Word r, tSjlNoegle& k) override
    {
        if (!Col(S))
            return false;
        const Cell* cell = At(S, r);
        const tValiditet kind = cell ? cell->kind : va_tom;
        if (kind == va_tal) {
            k.slags = tSjlNoegle::Tal;
            k.tal = cell->v;
        } else if (kind == va_tekst) {
            k.slags = tSjlNoegle::Tekst;
            k.tekst = cell->txt;
        } else {
            k.slags = tSjlNoegle::Andet;
            k.art = Byte(kind);
        }
        return true;
    }
    bool TekstFoer(const QString& a, const QString& b) override
    {
        return DanskSammenlign(a, b) > 0; // +1: a sorts before b
    }
    top_datt* NyTempSjl() override
    {
        ++mTempsAlive;
        return Add();
    }
    void SletTempSjl(top_datt* S) override
    {
        --mTempsAlive;
        if (Column* c = Col(S))
            c->rows.clear();
    }

    // Temporary columns created and not yet deleted: a routine must leave this at 0.
    int TempsAlive() const { return mTempsAlive; }

private:
    static top_datt* Ref(Column* c) { return reinterpret_cast<top_datt*>(c); }
    Column* Col(top_datt* S)
    {
        for (auto& c : mColumns)
            if (Ref(c.get()) == S)
                return c.get();
        return nullptr;
    }
    const Cell* At(top_datt* S, Word r)
    {
        Column* c = Col(S);
        return c && r < c->rows.size() ? &c->rows[r] : nullptr;
    }
    void Put(top_datt* S, Word r, const Cell& cell)
    {
        Column* c = Col(S);
        if (!c)
            return;
        if (c->rows.size() <= r)
            c->rows.resize(size_t(r) + 1);
        c->rows[r] = cell;
    }

    std::vector<std::unique_ptr<Column>> mColumns;
    tSjlAdgang* mOld = nullptr;
    int mTempsAlive = 0;
};
