/*
 * Turns typed angles and sides into given values of the solver and shows its results in the same
 * six fields. A finished edit runs from readField through updateTriangle to showValues;
 * checkFields picks up typed texts that were not read yet. shownTexts keeps what was last written
 * to each field, and comparing with it tells typed input from shown values. The solver works in
 * page units, the fields in the length unit. The figure is read in loadFigure and changed in
 * applyToFigure, and edgeIndex has to be set before either.
 */
#include "ZrTriangleProperties.h"

#include "ZrFieldCheck.h"
#include "ZrFigTriangle.h"
#include "ZrFramePositions.h"
#include "ZrLength.h"
#include "ZrNumberText.h"
#include "ZrStreamChecks.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int shownDecimals = 2;
const char *const captions[6] = {QT_TRANSLATE_NOOP("ZrTriangleProperties", "Angle A"),
    QT_TRANSLATE_NOOP("ZrTriangleProperties", "Angle B"),
    QT_TRANSLATE_NOOP("ZrTriangleProperties", "Angle C"),
    QT_TRANSLATE_NOOP("ZrTriangleProperties", "Side a"),
    QT_TRANSLATE_NOOP("ZrTriangleProperties", "Side b"),
    QT_TRANSLATE_NOOP("ZrTriangleProperties", "Side c")};
} // namespace

ZrTriangleProperties::ZrTriangleProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    setupUi();
    connectFrame();
    connect(spinButton, &QPushButton::clicked, this, &ZrTriangleProperties::spinCoordinates);
    connect(resetButton, &QPushButton::clicked, this, &ZrTriangleProperties::resetTriangle);
    // Same order as fields, so field k reaches the reader of measure k. The names differ only in
    // case: updateA reads an angle, updatea a side.
    void (ZrTriangleProperties::*const readers[6])()
        = {&ZrTriangleProperties::updateA, &ZrTriangleProperties::updateB,
            &ZrTriangleProperties::updateC, &ZrTriangleProperties::updatea,
            &ZrTriangleProperties::updateb, &ZrTriangleProperties::updatec};
    for (int k = 0; k < 6; ++k)
        connect(fields[k], &QLineEdit::editingFinished, this, readers[k]);
}

void ZrTriangleProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrTriangleProperties"));
    setWindowTitle(tr("Triangle Properties"));
    resize(295, 380);
    auto *top = new QHBoxLayout(this);
    auto *column = new QVBoxLayout;

    auto *measures = new QGroupBox(tr("Triangle Properties"), this);
    measures->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(measures);
    const char *const names[6] = {"angle_1", "angle_2", "angle_3", "side_1", "side_2", "side_3"};
    for (int k = 0; k < 6; ++k) {
        // The separating line takes row 3.
        const int row = k < 3 ? k : k + 1;
        grid->addWidget(new QLabel(tr(captions[k]), measures), row, 0);
        fields[k] = new QLineEdit(measures);
        fields[k]->setObjectName(QLatin1String(names[k]));
        grid->addWidget(fields[k], row, 1);
        grid->addWidget(new QLabel(k < 3 ? QStringLiteral("\u00b0") : QString(), measures), row, 2);
    }
    auto *line = new QFrame(measures);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 3, 0, 1, 3);
    spinButton = new QPushButton(tr("Spin Coordinates"), measures);
    spinButton->setObjectName(QStringLiteral("spinCoordinates"));
    grid->addWidget(spinButton, 7, 0, 1, 3);
    resetButton = new QPushButton(tr("Reset"), measures);
    resetButton->setObjectName(QStringLiteral("reset"));
    grid->addWidget(resetButton, 8, 0, 1, 3);
    column->addWidget(measures);

    QGroupBox *edgeBox = edgeStyle.build(this, "groupBox_3", "label_13");
    column->addWidget(edgeBox);
    top->addLayout(column, 1);

    buttonBox
        = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    top->addWidget(buttonBox);
}

void ZrTriangleProperties::showValues()
{
    updating = true;
    // The factor is fetched anew at each showing, and typed text is later converted by this same
    // factor. With 0.001 a side of 2500 page units shows as 2.5, and a typed 2.5 is stored as 2.5
    // / 0.001 = 2500.
    ZrLength one;
    one.unit = one.defaultUnit = ZrLength::measurementUnit();
    unitFactor = one.reciprocalUnit();
    const auto &values = solver.isSolved ? solver.solved : solver.given;
    for (int k = 0; k < 6; ++k) {
        const double shown = k < 3 ? values[k] : values[k] * unitFactor;
        // A typed text the field refuses stays for OK to name.
        if (fields[k]->text() != shownTexts[k] && !allowedValue(k, nullptr))
            continue;
        // shownTexts changes only together with its field. A field skipped above therefore still
        // differs from its entry, and checkFields finds it as typed.
        shownTexts[k] = formatPlainNumber(shown, shownDecimals);
        fields[k]->setText(shownTexts[k]);
    }
    updating = false;
}

void ZrTriangleProperties::readField(ZrGRTriangle::Measure measure)
{
    if (updating)
        return;
    // Leaving a field unchanged must not replace the solver's value by its rounded text: 36.8699
    // shows as 36.87, and 36.87 would otherwise become the given angle.
    if (fields[measure]->text() == shownTexts[measure])
        return;
    const std::optional<double> typed = allowedValue(measure, nullptr);
    if (!typed)
        return;
    double value = *typed;
    if (measure >= ZrGRTriangle::SideA)
        value /= unitFactor;
    solver.given[measure] = value;
    updateTriangle();
}

// An empty optional means refused, while 0.0 is an accepted answer meaning left out, so callers
// test the optional and not its number.
std::optional<double> ZrTriangleProperties::allowedValue(int measure, ZrFieldCheck *check) const
{
    // 0 (or nothing) leaves the value out, as the dialog shows it.
    if (fields[measure]->text().trimmed().isEmpty())
        return 0.0;
    ZrFieldRange range;
    if (measure < ZrGRTriangle::SideA) {
        range = ZrFieldRange::from(0, 180);
        range.highIncluded = false;
        range.allowed = tr("an angle above 0 and below 180, or 0 to leave it out");
    } else {
        const double longest = ZrStreamChecks::largestCoordinate * unitFactor;
        range = ZrFieldRange::from(0, longest);
        range.allowed = tr("a length above 0 and up to %1, or 0 to leave it out")
                            .arg(formatPlainNumber(longest));
    }
    // Without a caller's check the outcome goes to a local one that ends with this call: readField
    // and showValues only ask whether the text is allowed.
    ZrFieldCheck own;
    return (check ? *check : own).number(fields[measure], tr(captions[measure]), range);
}

void ZrTriangleProperties::checkFields(ZrFieldCheck &check)
{
    // Every typed value is given before the triangle is solved again.
    std::array<std::optional<double>, 6> typed;
    // Reading and storing are separate passes, so a refused field returns before any given value
    // has changed. Disabled fields are skipped: they show results, not input.
    for (int k = 0; k < 6; ++k) {
        if (fields[k]->isEnabled() && fields[k]->text() != shownTexts[k]) {
            typed[k] = allowedValue(k, &check);
            if (!typed[k])
                return;
        }
    }
    bool changed = false;
    for (int k = 0; k < 6; ++k) {
        if (typed[k]) {
            solver.given[k] = k >= ZrGRTriangle::SideA ? *typed[k] / unitFactor : *typed[k];
            changed = true;
        }
    }
    if (changed)
        updateTriangle();
    // updateTriangle drops the solver's words, so the solver runs once more to get them. The
    // refusal goes to the first field because the failure belongs to the values together.
    const QString words = solver.solve();
    if (!solver.isSolved)
        check.refuse(fields[0], words);
}

// The solver must run first, since both the enabling and the shown values depend on isSolved. With
// A, b and c given and solved, B, C and a only show results and are locked. To give one of these,
// first set a given one to 0; if that leaves the triangle unsolved, all six fields open.
void ZrTriangleProperties::updateTriangle()
{
    solver.solve();
    for (int k = 0; k < 6; ++k)
        fields[k]->setEnabled(solver.given[k] > 0 || !solver.isSolved);
    showValues();
}

void ZrTriangleProperties::spinCoordinates()
{
    solver.rotateLabels();
    updateTriangle();
}

void ZrTriangleProperties::resetTriangle()
{
    solver.given.fill(0);
    solver.vertices = {};
    solver.remeasure = false;
    updateTriangle();
}

// With no figure or fewer than three points the solver is left as it was, but updateTriangle still
// runs, so the fields and unitFactor are set up either way.
void ZrTriangleProperties::loadFigure(ZrFigTriangle *figure)
{
    if (figure && figure->points.count() >= 3) {
        updating = true;
        solver.setVertices(figure->points.mappedPoint(0), figure->points.mappedPoint(1),
            figure->points.mappedPoint(2));
        showValues();
        const ZrEditDataTriangle *record = figure->triangleData();
        if (record && edgeIndex >= 0 && edgeIndex < int(record->edges.size())) {
            edgeStyle.load(record->edges[edgeIndex]);
        }
    }
    updating = false;
    updateTriangle();
}

void ZrTriangleProperties::applyToFigure(ZrFigTriangle *figure)
{
    if (!figure || figure->points.count() < 3)
        return;
    if (solver.isSolved) {
        const ZrVector v0 = figure->points.mappedPoint(0);
        solver.placeSolved(v0.x, v0.y);
        const auto finite = [](ZrVector v) { return std::isfinite(v.x) && std::isfinite(v.y); };
        // Both vertices are tested before either is stored, so a result that is infinite or not a
        // number cannot leave the triangle half moved.
        if (finite(solver.vertices[1]) && finite(solver.vertices[2])) {
            ZrFramePositions::storePagePosition(figure->points, 1, solver.vertices[1]);
            ZrFramePositions::storePagePosition(figure->points, 2, solver.vertices[2]);
        }
    }
    ZrEditDataTriangle *record = figure->triangleData();
    if (record && edgeIndex >= 0 && edgeIndex < int(record->edges.size()))
        edgeStyle.store(record->edges[edgeIndex]);
}
