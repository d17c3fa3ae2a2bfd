#pragma once

// The stored fit record, as the graph block of a project holds it:
//   model       1 byte, the ordinal of tDreg
//   x name      stream string
//   y name      stream string
//   code length Word c, then c code words (a user formula's compiled code; 0 for other models)
//   value count Word v, then v Doubles (the coefficients in the layout of the model's entry in
//               the table of models, fitmodels.cpp)
//
// The code words go into the file as they are, so the code format is part of the file format,
// and a file can carry any words at all. Stored code is therefore never run before every word is
// checked (FitKodeOk): only arithmetic, constants, the frame slots of the record and the built-in
// functions, with the inline regions of when, zero, minpos, maxpos and integrate whose jumps stay
// inside the region they belong to. No reference, call, store, column or program operation
// passes, nor a slot beyond the record's values or a constant beyond its pool.

#include "engine/basetypes.h"
#include "engine/text/binstream.h"
#include "graphs/fit/fitrecord.h"

// The most values a user formula's record can address: slot 0 is x, the operand byte names at
// most slot 255.
inline constexpr size_t MaxBrugerVaerdier = 255;

// The value counts a stored record of model t may have, by its entry in the table of models: its
// layout's count; 1 to 6 for a polynomial (degree 0 to 5); 1 to MaxBrugerVaerdier for a user
// formula.
bool FitVaerdiAntalOk(tDreg t, size_t n);

// The code can run on a frame of 1 + antalVaerdier slots (x and the values) with nothing else
// reached: its layout is sound; every instruction is an allowed operation with an operand in
// range; every jump belongs to the inline region whose head names its jump record and lands
// inside it; the regions nest; the stack never takes more than the code pushed, and the code
// leaves exactly one value. Empty code is not sound.
bool FitKodeOk(const tCodeArr& code, size_t antalVaerdier);

// The record is one the fit curves can keep: a known model, a value count for that model, code
// only for a user formula and then code that passes FitKodeOk.
bool FitResStoetOk(const tFitRes& R);

void SkrivFitRes(tBinSkriver& s, const tFitRes& R);

// Reads one record into R. The counts are held to the bytes that remain: a record the bytes
// cannot hold fails the reader (l.Ok() false), since nothing after it can be found. A record that
// is whole but unsound (FitResStoetOk false) is read past and the result is false, so that the
// caller can skip it and go on. True for a sound record.
bool LaesFitRes(tBinLaeser& l, tFitRes& R);
