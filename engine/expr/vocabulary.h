#pragma once

// The vocabulary of the expression and program language: token kinds, the numbers of built-in
// functions, special functions, column aggregates, column functions and keywords with their name
// tables, the colour, weekday, month and element names, and the column functions' signatures.
//
// A name's number is its position in its table, counted from 1; 0 means "not a name of this
// table". Built-in names match ignoring the case of the ASCII letters a–z only (so "SIN" is "sin"
// but "CLGRØN" is not "clgrøn"); element symbols match exactly.

#include "engine/basetypes.h"

#include <QString>
#include <QStringView>

// The kind of a token of NextSym.
enum tSymtyp : Byte {
    sym_ukendt,    // a character the language does not know
    sym_eof,       // end of the text
    sym_number,
    sym_func,      // built-in function (tfunc_nr)
    sym_spcfunc,   // special function (tSpcFunc_nr)
    sym_sjlAfunc,  // column aggregate (tsjlAFunc_nr)
    sym_sjlFunc,   // column function (tSjlFunc_nr)
    Sym_Keyw,      // keyword (tKeyw_Nr)
    sym_Ident,     // any other name
    Sym_Assign,    // tAssign_Nr
    Sym_Relation,  // tRel_Nr
    Sym_Comment,   // comment delimiter (tCom_Nr)
    Sym_Tab,
    Sym_NewLine,
    Sym_Spec,      // special character (tSpec_nr)
    sym_ListSep,   // ","
    sym_decSep     // never produced by NextSym
};

enum tRel_Nr : Word { tr_Eq, tr_Ls, tr_LE, tr_UE, tr_Gt, tr_GE };

enum tAssign_Nr : Word { ta_Eq, ta_Add, Ta_Sub, ta_Mul, ta_Div };

enum tCom_Nr : Word { tC_ComBegin, tc_ParStar, tc_comEnd, tc_StarPar, tc_DblSlsh };

enum tSpec_nr : Word {
    ts_LP, ts_RP, ts_LB, ts_RB, ts_Num, ts_mrk, ts_DblMrk, ts_Udr, ts_pct, ts_plus,
    ts_minus, ts_mult, ts_div, ts_tilde, ts_power, ts_half, ts_and, ts_or, ts_uss, ts_parag,
    ts_quest, ts_degree, ts_root, ts_osv, ts_pound, ts_Dollar, ts_sun, ts_kolon, ts_semikolon
};

enum tfunc_nr : Word {
    tf_ukendt,
    tf_ln, tf_abs, tf_cos, tf_sin, tf_tan, tf_exp, tf_log, tf_int, tf_max, tf_min,
    tf_fac, tf_sum, tf_sqr, tf_phi, tf_odd, tf_sqrt, tf_sign, tf_mean, tf_sdev, tf_cmax,
    tf_cmin, tf_prev, tf_atan, tf_asin, tf_acos, tf_round, tf_slope, tf_even, tf_invsin, tf_invcos,
    tf_invtan, tf_arcsin, tf_arccos, tf_arctan, tf_random, tf_invphi, tf_number, tf_number2,
    tf_regcoeff, tf_ussSlope, tf_intercept, tf_sumOfProd, tf_ussIntercept
};
inline constexpr int FunkAntal = 43;
// Functions 1..36 are one-argument routines of the function table.
inline constexpr int KaldFunkAntal = 36;

enum tSpcFunc_nr : Word {
    sf_ukendt,
    sf_erf, sf_div, sf_mod, sf_ErfC, sf_bico, sf_BetaI, sf_gammp, sf_GammQ, sf_FDistr, sf_ChiSqr,
    sf_GammLn, sf_Bincdf, sf_binpdf, sf_roundto, sf_RandBin, sf_RandNorm, sf_studentt,
    sf_RandGamma, sf_randPoisson
};
inline constexpr int SpcFunkAntal = 19;

enum tsjlAFunc_nr : Word { sAf_ukendt, sAf_det, sAf_polval, sAf_median, sAf_interpol };
inline constexpr int SjlAFunkAntal = 4;

enum tSjlFunc_nr : Word {
    tsf_ukendt,
    tsf_seq, tsf_sort, tsf_nint, tsf_ndif, tsf_lineq, tsf_mmult, tsf_polfit, tsf_poldiv,
    tsf_polmod, tsf_poldif, tsf_polint, tsf_zeroes, tsf_smooth, tsf_realfft, tsf_minvers,
    tsf_polmult, tsf_spctrm, tsf_box5stat, tsf_polzeroes, tsf_intersects, tsf_mtranspose,
    tsf_permute
};
inline constexpr int SjlFunkAntal = 22;

enum tKeyw_Nr : Word {
    kw_ukendt,
    kw_if, kw_do, kw_to, kw_or, kw_pi, kw_of, kw_for, kw_rk2, kw_rk4, kw_not,
    kw_and, kw_arc, kw_then, kw_else, kw_next, kw_step, kw_stop, kw_func, kw_proc, kw_line,
    kw_plot, kw_when, kw_case, kw_zero, kw_while, kw_endif, kw_until, kw_local, kw_euler, kw_model,
    kw_pause, kw_repeat, kw_button, kw_return, kw_getdaq, kw_outdaq, kw_derive, kw_circle,
    kw_minpos, kw_maxpos, kw_moveto, kw_lineto, kw_SetRGB, kw_endfunc, kw_endproc, kw_radians,
    kw_degrees, kw_stopdaq, kw_endcase, kw_setline, kw_runtime, kw_endwhile, kw_trigpref,
    kw_endmodel, kw_startdaq, kw_resetdaq, kw_setcolor, kw_polyline, kw_fullline, kw_integrate,
    kw_otherwise, kw_showvalue, kw_hidebutton, kw_showbutton, kw_updaterate, kw_singlevalue,
    kw_clearwindow, kw_selectwindow, kw_integratemethod
};
inline constexpr int KeywAntal = 69;

inline constexpr int FarveAntal = 16;
inline constexpr int UgedagAntal = 7;
inline constexpr int MaanedAntal = 12;
inline constexpr int GrundstofAntal = 103;

// Equal texts when the ASCII letters A–Z and a–z are taken without case; every other character
// must be the same.
bool SammeUdenAsciiCase(QStringView a, QStringView b);

// The number of name in its table (ASCII case ignored), 0 when absent.
Word FunkNr(QStringView name);
Word SpcFunkNr(QStringView name);
Word SjlAFunkNr(QStringView name);
Word SjlFunkNr(QStringView name);
Word KeywNr(QStringView name);
// The colour number 1..16: for each n the Danish name and then the English name is tried.
Word FarveNr(QStringView name);

// The name of number n as the table spells it; empty for 0 or a number outside the table.
QString FunkNavn(Word n);
QString SpcFunkNavn(Word n);
QString SjlAFunkNavn(Word n);
QString SjlFunkNavn(Word n);
QString KeywNavn(Word n);
QString FarveNavnEngelsk(Word n);
QString FarveNavnDansk(Word n);

// Weekday 1..7 ("mandag" first) and month 1..12, ASCII case ignored; a capital "Ø" as second
// character is read as "ø" so that "LØRDAG" and "SØNDAG" are found. False and n = 0 when absent.
bool UgedagNr(QStringView s, Integer& n);
bool MaanedNr(QStringView s, Integer& n);
// The atomic number 1..103 of an element symbol, compared exactly. False and n = 0 when absent.
bool GrundstofNr(QStringView s, Integer& n);

// Whether index is in range for the list named by a parameter-type letter of the compiler:
// "g" (elements) 1..103, "m" (months) 1..12, "w" (weekdays) 1..7; any other id gives false.
bool ListeIndeksOk(Word id, Word index);

// The parameter signature of a column function (one letter per parameter); empty for 0.
void SjlFuncParTyper(tSjlFunc_nr f, QString& s);

// The column-statistic id of an aggregate function; false and id = 0 for any other function.
bool FunkTilColfId(tfunc_nr f, Word& id);
// The number of columns a column statistic takes: 1 for ids below 5 and 10..19, else 2.
Word ColfSjlAntal(Word id);
