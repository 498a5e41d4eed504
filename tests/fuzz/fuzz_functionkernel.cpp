// Feeds arbitrary piece texts through the function engine's tokeniser,
// every compile step, the classification and the evaluator, as a document
// with a damaged or hostile function text would. The first byte picks the
// locale (bit 0), the angle unit (bits 1-2, also of the plane the function
// evaluates on) and yAsX (bit 3).
#include "ZrConstantSet.h"
#include "ZrFunction5.h"
#include "ZrOptionPlane5.h"
#include "ZrPlane5.h"

#include <QLocale>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {
/// Evaluates the prepared program and the same instructions as written;
/// any difference in bits (NaNs alike) or failure is a fault. Only the
/// program as written works on the shared stack, so its depth is not
/// compared.
void evaluateBothWays(const ZrExecArray &program, const ZrExecArray &asWritten, double x, double y,
    double radiansPerUnit, const ZrConstantSet *constants)
{
    bool failedPrepared = false, failedAsWritten = false;
    const double a
        = ZrFunction5::evaluateProgram(program, x, y, radiansPerUnit, constants, &failedPrepared);
    const double b = ZrFunction5::evaluateProgram(
        asWritten, x, y, radiansPerUnit, constants, &failedAsWritten);
    const bool same = std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
    if (!same || failedPrepared != failedAsWritten)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Piece texts are short; long ones only repeat the same paths slower.
    if (size == 0 || size > 2048)
        return 0;
    const quint8 plan = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QLocale::setDefault(plan & 1 ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
    // The unit as the function's runners take it from a plane of the system:
    // exact to the double, not the plane's ten-digit factor.
    const int system = (plan >> 1) & 3;
    const double radiansPerUnit = system == AngleSystemRadians ? 1.0
        : system == AngleSystemGrads                           ? 1.0 / (200 / M_PI)
                                                               : 1.0 / (180 / M_PI);
    const bool yAsX = plan & 8;

    static ZrConstantSet constants;
    ZrFunction5 function;
    function.options.constants = plan & 16 ? &constants : nullptr;
    ZrExecArray infix;
    function.tokenize(text, infix);
    function.rewriteFunctionNotation(infix);
    function.addDependentVariable(infix);
    function.classifyVariables(infix);
    function.expandCis(infix);
    ZrExecArray split = infix;
    QString left, right;
    function.splitRelation(split, left, right);
    function.relation = function.savedRelation;
    const int relationIndex = function.classifyForm(split);
    function.restoreRelation(split);
    (void)function.components.kind();

    ZrExecArray piece = ZrExecArray::slice(split, relationIndex + 1, split.size() - 1);
    ZrFunction5::toPostfix(piece, yAsX);
    ZrExecArray whole = infix;
    ZrFunction5::toPostfix(whole, yAsX);

    ZrExecArray wholeAsWritten = whole, pieceAsWritten = piece;
    wholeAsWritten.unprepare();
    pieceAsWritten.unprepare();
    const double values[] = {0.0, -1.5, 3.0, 1e300, -1e-300, zrMissingValue, zrNotGivenValue};
    for (double x : values) {
        for (double y : {2.0, zrNotGivenValue}) {
            evaluateBothWays(whole, wholeAsWritten, x, y, radiansPerUnit, &constants);
            evaluateBothWays(piece, pieceAsWritten, x, y, radiansPerUnit, nullptr);
        }
    }
    // The function's own entry (its runners) on a plane of that unit.
    ZrPlane5 plane;
    plane.options.angleSystem = system;
    function.plane = &plane;
    for (const auto &[program, asWritten] :
        {std::pair(&whole, &wholeAsWritten), std::pair(&piece, &pieceAsWritten)}) {
        function.currentProgram = program;
        for (double x : values) {
            for (double y : {2.0, zrNotGivenValue}) {
                const double a = function.evaluate(x, y).y;
                const double b = ZrFunction5::evaluateProgram(
                    *asWritten, x, y, radiansPerUnit, function.options.constants);
                if (std::memcmp(&a, &b, sizeof a) != 0 && !(std::isnan(a) && std::isnan(b)))
                    std::abort();
            }
        }
    }
    function.plane = nullptr;

    function.currentProgram = &piece;
    function.valid = true;
    function.valueAt(1.0);
    function.derivativeAt(0.5);
    function.secondDerivativeAt(0.5);
    function.satisfiesInequality(ZrVector(1.0, -2.0), plan & 32);
    function.satisfiesInequality(ZrVector(-1.0, 0.0), !(plan & 32));
    QLocale::setDefault(QLocale::c());
    return 0;
}
