#pragma once

// The binary records of every file of the system (projects, tables, graphs, program and note
// fields): little-endian bytes, 16-bit words, 32-bit integers, IEEE singles and doubles and the
// stream string. The writer and the reader each keep one failure flag: after the first write the
// device did not take, or the first read the bytes did not hold, every further call does nothing
// (a read gives 0 or the empty string), so a record is written or read in one straight line and
// tested once at its end. A reader never allocates beyond the bytes that remain.
//
// LoadError is the one load-error flag of the document: every reader that finds a damaged record
// or a wrong version text sets it; the commands that read a file clear it before they read.

#include <QIODevice>
#include <QString>

#include <functional>

#include "engine/basetypes.h"

extern bool LoadError;

class tBinSkriver {
public:
    explicit tBinSkriver(QIODevice& d) : FD(d) {}

    void SkrivByte(Byte b);
    void SkrivWord(Word w);
    void SkrivInt32(Integer i);
    void SkrivSingle(float f);
    void SkrivDouble(double d);
    void SkrivStr(const QString& s);
    // A part of the record that is written by its own routine failed: the record fails.
    void Fejl() { FOk = false; }
    bool Ok() const { return FOk; }
    QIODevice& Enhed() { return FD; }

private:
    void Skriv(const char* p, qint64 n);

    QIODevice& FD;
    bool FOk = true;
};

class tBinLaeser {
public:
    explicit tBinLaeser(QIODevice& d) : FD(d) {}

    Byte LaesByte();
    Word LaesWord();
    Integer LaesInt32();
    float LaesSingle();
    double LaesDouble();
    QString LaesStr();
    // The record is damaged (a value outside its limits): every further read gives nothing.
    void Fejl() { FOk = false; }
    bool Ok() const { return FOk; }
    // The bytes that remain to be read.
    qint64 Rest() const { return FD.bytesAvailable(); }
    // A count of items of at least itemBytes each, read as a 16- or 32-bit number elsewhere, is
    // within max and within what remains; otherwise the record fails. Returns Ok().
    bool TjekAntal(qint64 antal, qint64 max, qint64 itemBytes);
    QIODevice& Enhed() { return FD; }

private:
    bool Laes(char* p, qint64 n);

    QIODevice& FD;
    bool FOk = true;
};

// Writes a file through a temporary file in the same folder that replaces the file only when
// skriv returned true and every byte reached the disk: a failed or refused write leaves the
// previous file as it was. False when the file could not be created, skriv failed, or the
// temporary file could not replace it.
bool GemFilSikkert(const QString& path, const std::function<bool(QIODevice&)>& skriv);
