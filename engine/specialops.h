#pragma once

// The special operations of the evaluator: the special functions of several arguments and the
// derivative helpers (op_SpcFunk, op_SpcDiff, op_PolDiff), the column aggregates and column
// functions (op_SjlAFunk, op_SjlFunk) and the searches over inline sub-code (op_Nulpunkt,
// op_MinPos, op_MaxPos, op_Integral). The evaluator hands them over with its state synchronised:
// the values are taken with Pop and given with Push, sub-code runs with KoerDelKode, and pc is
// left at the word after the operation's region.

#include "engine/basetypes.h"

class tUdregnTilstand;

// Runs special operation op (operand k) on st; a failure sets st.status.
void UdfoerSpecialOp(tUdregnTilstand& st, Byte op, Byte k);
