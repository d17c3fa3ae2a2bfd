#pragma once

// The special operations of the evaluator: the special functions of several arguments and the
// derivative helpers (op_SpcFunk, op_SpcDiff, op_PolDiff), the column aggregates and column
// functions (op_SjlAFunk, op_SjlFunk, with the column forms seq, zeroes and intersects) and the
// searches over inline sub-code (op_Nulpunkt, op_MinPos, op_MaxPos, op_Integral). The evaluator
// hands them over with its state synchronised: the values are taken with Pop and given with
// Push, sub-code runs with KoerDelKode, and pc is left at the word after the operation's region.
//
// Statuses besides those of the numeric routines and of the sub-code: 3 for a count or order
// argument of the wrong form, 13 for a seq longer than a column, 14 for a search, integral or
// column function without a result, 27 for polval of a column without numbers, 41 for special
// operations nested more than 32 deep. Every search is bounded: zero and zeroes stop when the
// numbers can no longer be halved or stepped, the narrowing of minpos takes at most 1000 steps,
// and Newton's and Brent's iterations at most 100. integrate of an integrand that cancels over
// the interval converges on a tolerance relative to the integral of its magnitude.
//
// intersects is laid out like zeroes, with one function: it fills the column with the zeros of
// that function (the difference of the two curves, written as one expression).

#include "engine/basetypes.h"

class tUdregnTilstand;

// Runs special operation op (operand k) on st; a failure sets st.status.
void UdfoerSpecialOp(tUdregnTilstand& st, Byte op, Byte k);
