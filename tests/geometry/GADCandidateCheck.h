/*
 * Checks snap candidates produced by geometry code against values written down in a test. A test
 * fills one ExpectedCandidate for each result it wants, candidateMismatch turns the differences
 * into text, and the macro walks both lists in step. An empty text is the only sign of a match.
 * The macro compares sizes first, because a failed QCOMPARE returns from the test function and so
 * keeps the loop from indexing past the shorter list.
 */
#pragma once

#include "GADAttractedPoint.h"

#include <QString>

#include <cmath>

/// What a test expects of one snap candidate, field by field.
struct ExpectedCandidate
{
    int snapKind = 0;
    int weight = 0;
    QString label;
    ZrVector position;
    ZrVector labelOffset = ZrVector(250, -250);
    int attachmentKind = 0;
    double targetParameter = 0;
    int selector = -1;
};

/// Empty when the candidate matches (positions within tol), else the fields
/// that differ.
inline QString candidateMismatch(
    const GADAttractedPoint &c, const ExpectedCandidate &e, double tol = 1e-9)
{
    QStringList wrong;
    // The test is per axis and uses <=, so a NaN coordinate makes it false and is reported as a
    // difference.
    auto near = [tol](ZrVector a, ZrVector b) {
        return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
    };
    if (c.snapKind != e.snapKind)
        wrong << QString("snapKind %1").arg(c.snapKind);
    if (c.weight != e.weight)
        wrong << QString("weight %1").arg(c.weight);
    if (c.label != e.label)
        wrong << QString("label '%1'").arg(c.label);
    if (!near(c.position, e.position))
        wrong << QString("position (%1, %2)").arg(c.position.x).arg(c.position.y);
    if (!near(c.labelOffset, e.labelOffset))
        wrong << QString("labelOffset (%1, %2)").arg(c.labelOffset.x).arg(c.labelOffset.y);
    if (c.attachment.kind != e.attachmentKind)
        wrong << QString("attachment kind %1").arg(c.attachment.kind);
    if (std::fabs(c.attachment.target.parameter - e.targetParameter) > 1e-12)
        wrong << QString("target parameter %1").arg(c.attachment.target.parameter);
    if (c.attachment.selector != e.selector)
        wrong << QString("selector %1").arg(c.attachment.selector);
    // ExpectedCandidate has no field for these pointers: a candidate that carries one is a
    // mismatch whatever the test expects.
    if (c.figure || c.figure2 || c.shape1 || c.shape2)
        wrong << QString("figure or shape pointers set");
    // Joining an empty list gives an empty string, which the macro reads as a match.
    return wrong.join(", ");
}

/// Compares a whole candidate list in order.
#define ZR_COMPARE_CANDIDATES(actual, expected, tol)                                               \
    do {                                                                                           \
        QCOMPARE(int((actual).size()), int((expected).size()));                                    \
        for (int i_ = 0; i_ < int((expected).size()); ++i_) {                                      \
            const QString m_ = candidateMismatch((actual)[size_t(i_)], (expected)[i_], tol);       \
            QVERIFY2(m_.isEmpty(), qPrintable(QString("candidate %1: %2").arg(i_).arg(m_)));       \
        }                                                                                          \
    } while (false)
