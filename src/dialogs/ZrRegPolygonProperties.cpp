/*
 * Shows and reads back the edge style of a polygon's side and the number of sides. The caller
 * passes loose pointers, and a null one drops its own part; without the sides text no default is
 * written either. applyToFigure() hands the text back as typed and works out a number from it only
 * when a default is to be saved.
 */
#include "ZrRegPolygonProperties.h"

#include "ZrEditDataRegPoly.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ZrRegPolygonProperties::ZrRegPolygonProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    setupUi();
}

void ZrRegPolygonProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrRegPolygonProperties"));
    setWindowTitle(tr("Regular Polygon Properties"));
    resize(262, 188);
    auto *top = new QHBoxLayout(this);
    auto *column = new QVBoxLayout;
    column->addWidget(edgeStyle.build(this, "groupBox", "label_4"));
    auto *sidesRow = new QHBoxLayout;
    auto *sidesLabel = new QLabel(tr("Sides"), this);
    sidesLabel->setObjectName(QStringLiteral("label"));
    sidesRow->addWidget(sidesLabel);
    sides = new QLineEdit(this);
    sides->setObjectName(QStringLiteral("sides"));
    sidesRow->addWidget(sides);
    column->addLayout(sidesRow);
    top->addLayout(column, 1);
    top->addLayout(buildFrameColumn());
    setAsDefaultButton->setToolTip(QString());
}

void ZrRegPolygonProperties::loadFigure(const ZrEdgeData *edge, const QString *sidesText)
{
    if (edge)
        edgeStyle.load(*edge);
    if (sidesText)
        sides->setText(*sidesText);
}

void ZrRegPolygonProperties::applyToFigure(
    ZrEdgeData *edge, QString *sidesText, const ZrEditDataRegPoly *record)
{
    if (edge)
        edgeStyle.store(*edge);
    if (!sidesText)
        return;
    *sidesText = sides->text();
    if (!setAsDefaultPressed)
        return;
    // The count the polygon's own apply step keeps for this text.
    ZrEditDataRegPoly kept;
    // Starting from a copy of the polygon's record makes its own count the fallback. If it holds 6
    // sides, the text "8" writes 8, while "1" is below the accepted range and writes 6. The
    // caller's record stays untouched.
    if (record)
        kept.assignFrom(*record);
    kept.applyDialog(0, edge ? *edge : ZrEdgeData(), *sidesText);
    writeDefaultsIfPressed(QStringLiteral("RegPoly"), {{QStringLiteral("Sides"), int(kept.sides)}});
}
