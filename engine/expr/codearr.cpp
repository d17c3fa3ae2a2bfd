/*
 * Describes the stack machine's operations in one table and converts between the 16-bit words of a
 * code array and the values packed in them. OpInfo looks up a table entry by number, and
 * OrdStakEffekt and KodeTekst build on it. Numbers, jump records and references are handled as the
 * bit pattern of a Double, so each reader must undo exactly what its writer packed. KodeTekst
 * walks the instructions before the constants, because only the instructions tell which constants
 * are jump records.
 */
#include "engine/expr/codearr.h"

#include "engine/expr/functions.h"
#include "engine/expr/vocabulary.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace {

using A = tOperandArt;
constexpr Byte K = OpKonstant;
constexpr Byte L = OpLoad;
constexpr Byte P = OpPulje;
constexpr Byte I = OpImmediat;
constexpr Byte R = OpRegion;
constexpr Byte U = OpUdefineret;

// Indexed by the operation number. Pops -1: the count depends on the operand or on the object
// called (OrdStakEffekt resolves what the word itself tells).
constexpr tOpInfo kOps[OpAntal] = {
    {"op_Fejl", A::Ingen, 0, 0, 0},
    {"op_Heltal", A::Fortegn, 0, 1, K},
    {"op_Pi", A::Ingen, 0, 1, K},
    {"op_Konst", A::Uden, 0, 1, K | P},
    {"op_Slot", A::Uden, 0, 1, L},
    {"op_SjlElem", A::Uden, 1, 1, 0},
    {"op_Lokal", A::Uden, 0, 1, L},
    {"op_LokSjlElem", A::Uden, 1, 1, 0},
    {"op_RefObj", A::Uden, 0, 1, L},
    {"op_RefLoekk", A::Uden, 0, 1, L},
    {"op_RefAbs", A::Uden, 0, 1, L},
    {"op_RefRel", A::Uden, 0, 1, L},
    {"op_RefAbsElem", A::Uden, 1, 1, 0},
    {"op_RefRelElem", A::Uden, 1, 1, 0},
    {"op_Deref", A::Uden, 0, 1, L},
    {"op_Funk", A::Uden, 1, 1, 0},
    {"op_SpcFunk", A::Uden, -1, 1, 0},
    {"op_SjlAFunk", A::Uden, -1, 1, 0},
    {"op_SjlFunk", A::Uden, -1, 0, U},
    {"op_Rel", A::Uden, 2, 1, 0},
    {"op_Mul", A::Fortegn, 2, 1, I},
    {"op_Div", A::Fortegn, 2, 1, I},
    {"op_Add", A::Fortegn, 2, 1, I},
    {"op_Sub", A::Fortegn, 2, 1, I},
    {"op_Neg", A::Ingen, 1, 1, 0},
    {"op_Not", A::Ingen, 1, 1, 0},
    {"op_Or", A::Ingen, 2, 1, 0},
    {"op_And", A::Ingen, 2, 1, 0},
    {"op_Potens", A::Fortegn, 2, 1, I},
    {"op_Rod", A::Fortegn, 2, 1, I},
    {"op_Recip", A::Ingen, 1, 1, 0},
    {"op_Sqr", A::Ingen, 1, 1, 0},
    {"op_NormTaet", A::Ingen, 1, 1, 0},
    {"op_SpcDiff", A::Uden, 1, 1, 0},
    {"op_PolDiff", A::Uden, 2, 1, 0},
    {"op_Gem", A::Uden, 1, 0, U},
    {"op_Kopier", A::Uden, 0, 0, U},
    {"op_When", A::Uden, 0, 0, P | R},
    {"op_Spring", A::Uden, 0, 0, P | R},
    {"op_SpringNul", A::Uden, 1, 0, P | R},
    {"op_SpringIkkeNul", A::Uden, 1, 0, P | R},
    {"op_Kald", A::Uden, -1, 1, U},
    {"op_Nulpunkt", A::Uden, 0, 1, P | R},
    {"op_MinPos", A::Uden, 0, 1, P | R},
    {"op_MaxPos", A::Uden, 0, 1, P | R},
    {"op_Integral", A::Uden, 0, 1, P | R},
    {"op_RunTime", A::Ingen, 0, 1, U},
    {"op_IngenVaerdi", A::Ingen, 0, 0, 0},
    {"op_Tom", A::Ingen, 0, 0, 0},
    {"op_SlutSub", A::Ingen, 0, 0, R},
    {"op_Slut", A::Ingen, 0, 0, R},
};

constexpr tOpInfo kUkendt = {"op_?", A::Ingen, 0, 0, U | R};

constexpr std::uint64_t kRefTag = 0x7FF8;  // bits 48-63 of a reference of kind 2 to 4, minus the kind

// Arguments of the column aggregates det, polval, median, interpol (the columns included).
int SjlAFunkArgumenter(Byte k)
{
    switch (k) {
    case sAf_det: return 1;
    case sAf_polval: return 2;
    case sAf_median: return 1;
    case sAf_interpol: return 4;
    default: return -1;
    }
}

void TilfoejTal(QString& s, double v)
{
    char buf[32];
    // 17 significant digits are enough to read back the same double. to_chars writes no
    // terminating zero, so the length has to come from r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
    s += QLatin1String(buf, int(r.ptr - buf));
}

}  // namespace

const tOpInfo& OpInfo(Byte op)
{
    // A byte can also hold 51 to 255, which would index past the table. The entry returned instead
    // carries flags that OrdStakEffekt refuses.
    return op < OpAntal ? kOps[op] : kUkendt;
}

bool OrdStakEffekt(Word w, int& pops, int& pushes)
{
    const Byte op = OrdOp(w);
    const Byte k = OrdOperand(w);
    const tOpInfo& info = OpInfo(op);
    // Returns before either output is written, so a caller may use pops and pushes only after a
    // true result.
    if (info.Flag & (OpUdefineret | OpRegion))
        return false;
    pushes = info.Pushes;
    pops = info.Pops;
    // A non-zero operand is itself the right-hand side, so only the left value comes from the
    // stack: Mul 5 (0x1405) pops 1, while Mul 0 pops 2. Both push 1.
    if ((info.Flag & OpImmediat) && k != 0)
        pops = 1;
    if (op == op_SpcFunk)
        pops = SpcFunkParamAntal(k);
    else if (op == op_SjlAFunk)
        pops = SjlAFunkArgumenter(k);
    return pops >= 0;
}

double tCodeArr::LaesTal(int i) const
{
    std::uint64_t bits = 0;
    // Begins with the highest word, which the later shifts move to the top: the words 0, 0, 0,
    // 0x4004 give 0x4004000000000000, which is 2.5.
    for (int j = 3; j >= 0; --j)
        bits = (bits << 16) | At(i + j);
    return std::bit_cast<double>(bits);
}

void tCodeArr::SkrivTal(int i, double v)
{
    std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    for (int j = 0; j < 4; ++j) {
        // Indexes the list directly, without the range check of At, so words i to i + 3 must
        // already exist.
        mWords[i + j] = Word(bits & 0xFFFF);
        bits >>= 16;
    }
    mForb.reset();
}

double JpAdrTilTal(const tJpAdr& j)
{
    const std::uint64_t bits = std::uint64_t(j.ad1) | (std::uint64_t(j.ad2) << 16) |
                               (std::uint64_t(j.ad3) << 32);
    return std::bit_cast<double>(bits);
}

tJpAdr TalTilJpAdr(double v)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    tJpAdr j;
    j.ad1 = Word(bits);
    j.ad2 = Word(bits >> 16);
    j.ad3 = Word(bits >> 32);
    return j;
}

double RefTilTal(const tJpAdr& r)
{
    if (r.Fmet <= 1) {
        const auto addr = reinterpret_cast<std::uintptr_t>(r.Fdatt);
        return std::bit_cast<double>(std::uint64_t(addr) | r.Fmet);
    }
    // Kind 4 with slot 3 and row 10 becomes 0x7FFC0000000A0003. Fmet must be at most 4, since
    // TalTilRef would read a larger tag as an address.
    const std::uint64_t bits = std::uint64_t(r.ad1) | (std::uint64_t(r.ad2) << 16) |
                               ((kRefTag + r.Fmet) << 48);
    return std::bit_cast<double>(bits);
}

tJpAdr TalTilRef(double v)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    const std::uint64_t tag = bits >> 48;
    tJpAdr r;
    // The tag is tested before the lowest bit, because for kinds 2 to 4 that bit belongs to the
    // slot number. Only 0x7FFA to 0x7FFC pass; the pattern 0 falls through to kind 0 with a null
    // object.
    if (tag >= kRefTag + 2 && tag <= kRefTag + 4) {
        r.Fmet = Word(tag - kRefTag);
        r.ad1 = Word(bits);
        r.ad2 = Word(bits >> 16);
    } else {
        r.Fmet = Word(bits & 1);
        r.Fdatt = reinterpret_cast<tDataObjekt*>(std::uintptr_t(bits & ~std::uint64_t(1)));
    }
    return r;
}

QString KodeTekst(const tCodeArr& code)
{
    if (code.IsEmpty())
        return {};
    const int n = code.KonstOrd();
    const int c = code.KonstAntal();
    // Constants named by a jump operation are shown as jump records.
    QList<bool> spring(c, false);
    QString s;
    for (int i = 1; i < n && i < code.Length(); ++i) {
        const Word w = code.At(i);
        const tOpInfo& info = OpInfo(OrdOp(w));
        if (i > 1)
            s += QLatin1String("; ");
        s += QLatin1String(info.Navn + 3);
        if (info.Operand == tOperandArt::Fortegn)
            s += QLatin1Char(' ') + QString::number(FortegnsOperand(OrdOperand(w)));
        else if (info.Operand == tOperandArt::Uden)
            s += QLatin1Char(' ') + QString::number(OrdOperand(w));
        else if (OrdOperand(w) != 0)
            s += QLatin1String(" ?") + QString::number(OrdOperand(w));
        // op_Konst has the OpPulje flag too, but it names a plain number. The bound keeps an index
        // beyond the pool from writing outside spring. A constant named both ways is shown as a
        // jump record.
        if ((info.Flag & OpPulje) && OrdOp(w) != op_Konst && OrdOperand(w) < c)
            spring[OrdOperand(w)] = true;
    }
    for (int i = 0; i < c; ++i) {
        s += QLatin1String(i == 0 ? " | " : ", ");
        const double v = code.Konstant(Word(i));
        if (spring[i]) {
            const tJpAdr j = TalTilJpAdr(v);
            s += QStringLiteral("[%1 %2 %3]").arg(j.ad1).arg(j.ad2).arg(j.ad3);
        } else {
            TilfoejTal(s, v);
        }
    }
    return s;
}
