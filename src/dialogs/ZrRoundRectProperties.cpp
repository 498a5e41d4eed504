/*
 * Turns a corner radius into a length text and back. Loading and applying both go through
 * measurementLength(), so a number typed without a suffix is read in the unit it was shown in. The
 * default is written from the record after the new radius has been accepted or refused, so it
 * matches what the figure holds.
 */
#include "ZrRoundRectProperties.h"

#include "ZrEditDataRoundRect.h"
#include "ZrLength.h"
#include "ZrNumeric.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
/// A length in the measurement unit, also for texts without a suffix.
ZrLength measurementLength()
{
    ZrLength length;
    length.unit = length.defaultUnit = ZrLength::measurementUnit();
    return length;
}
} // namespace

ZrRoundRectProperties::ZrRoundRectProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    setupUi();
}

void ZrRoundRectProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrRoundRectProperties"));
    setWindowTitle(tr("Rounded Rectangle Properties"));
    resize(265, 113);
    auto *top = new QHBoxLayout(this);
    auto *box = new QGroupBox(tr("Radius"), this);
    box->setObjectName(QStringLiteral("groupBox"));
    auto *boxLayout = new QVBoxLayout(box);
    radius = new QLineEdit(box);
    radius->setObjectName(QStringLiteral("radius"));
    boxLayout->addWidget(radius);
    top->addWidget(box, 1);
    top->addLayout(buildFrameColumn());
}

void ZrRoundRectProperties::loadFigure(const ZrEditDataRoundRect *record)
{
    if (record)
        radius->setText(measurementLength().textFor(record->radius, true));
}

void ZrRoundRectProperties::applyToFigure(ZrEditDataRoundRect *record)
{
    if (!record)
        return;
    ZrLength length = measurementLength();
    length.setText(radius->text());
    // The finite test comes before the clamp, and the clamp keeps the cast to qint64 in range. A
    // value of 1e30 becomes 3e9, which is still too large for an int, so radiusFits() can refuse
    // it.
    const double value = length.value();
    // A radius the document could not hold back keeps the record's.
    if (std::isfinite(value)
        && ZrEditDataRoundRect::radiusFits(qint64(std::clamp(value, -3e9, 3e9))))
        record->radius = truncatedToInt(value);
    writeDefaultsIfPressed(
        QStringLiteral("RoundRect"), {{QStringLiteral("Radius"), int(record->radius)}});
}
