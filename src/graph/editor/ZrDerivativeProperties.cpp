/*
 * Builds the form for one tangent or secant line and writes edits straight into the graph's line,
 * before the dialog is accepted. A change to the text, function or kind runs update(), which
 * stores the form in the line, loads the line back into the form and repaints. The preview is
 * composed from the widgets, not from the line. Without a graph the form is built but neither
 * filled nor connected.
 */
#include "ZrDerivativeProperties.h"

#include "ZrAxesPageFields.h"
#include "ZrColorButton.h"
#include "ZrDialogPreview.h"
#include "ZrGraphWidget.h"
#include "ZrInteraction.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrOverlayDialogParts.h"
#include "ZrTangentLine.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
/// The pen and kind the form shows, onto a pen and a kind; a combo without
/// a current item leaves its field.
void readPenForm(const ZrDerivativeProperties &form, ZrPen &pen, int &kind)
{
    const ZrPenRow penRow = {form.penStyle, form.penWidth, form.penColor};
    penRow.store(pen, ZrPenRow::WidthAsTyped);
    // With neither button checked, kind keeps the value passed in.
    if (form.tangent->isChecked())
        kind = ZrTangentLine::Tangent;
    else if (form.secant->isChecked())
        kind = ZrTangentLine::Secant;
}
} // namespace

// The line is picked here once; a selection changed later in the graph does not redirect the
// dialog.
ZrDerivativeProperties::ZrDerivativeProperties(ZrGraphWidget *graph, QWidget *parent)
    : QDialog(parent), graph(graph), lineIndex(graph ? graph->selectedTangentLine : -1)
{
    buildForm();
    if (!graph)
        return;
    // Filling and loading come before the connections. The first item added to an empty combo
    // becomes current and emits currentIndexChanged, which would run update() and store the still
    // empty form in the line.
    fillFunctionList();
    updateWidgets();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ZrDerivativeProperties::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ZrDerivativeProperties::reject);
    connect(at, &QLineEdit::textChanged, this, &ZrDerivativeProperties::update);
    connect(delta, &QLineEdit::textChanged, this, &ZrDerivativeProperties::update);
    connect(firstFunction, &QComboBox::currentIndexChanged, this, &ZrDerivativeProperties::update);
    // setChecked() does not emit released, so updateWidgets() can set the radio buttons without
    // blocking their signals.
    connect(tangent, &QRadioButton::released, this, &ZrDerivativeProperties::update);
    connect(secant, &QRadioButton::released, this, &ZrDerivativeProperties::update);
    connect(setAsDefault, &QPushButton::clicked, this, &ZrDerivativeProperties::storeAsDefault);
}

void ZrDerivativeProperties::buildForm()
{
    setObjectName(QStringLiteral("ZrDerivativeProperties"));
    resize(350, 256);
    setMinimumWidth(350);
    setWindowTitle(tr("Tangent/Secant Line Properties"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(2);

    auto *topRow = new QHBoxLayout;
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    firstFunction = new QComboBox(this);
    firstFunction->setObjectName(QStringLiteral("firstFunction"));
    grid->addWidget(firstFunction, 0, 0, 1, 2);
    label = new QLabel(tr("at"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    grid->addWidget(label, 1, 0);
    label_2 = new QLabel(tr("delta"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setAlignment(Qt::AlignCenter);
    grid->addWidget(label_2, 1, 1);
    at = new QLineEdit(this);
    at->setObjectName(QStringLiteral("at"));
    grid->addWidget(at, 2, 0);
    delta = new QLineEdit(this);
    delta->setObjectName(QStringLiteral("delta"));
    grid->addWidget(delta, 2, 1);
    topRow->addLayout(grid);
    auto *kinds = new QVBoxLayout;
    tangent = new QRadioButton(tr("Tangent"), this);
    tangent->setObjectName(QStringLiteral("tangent"));
    secant = new QRadioButton(tr("Secant"), this);
    secant->setObjectName(QStringLiteral("secant"));
    kinds->addWidget(tangent);
    kinds->addWidget(secant);
    topRow->addLayout(kinds);
    topRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(topRow);

    // The frame stays empty: paintEvent() draws the preview on the dialog itself, within this
    // frame's geometry.
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setMinimumHeight(100);
    outer->addWidget(frame);

    auto *bottomRow = new QHBoxLayout;
    // penGroup() sets the three pen members through its arguments, so penStyle is usable after
    // this call and not before.
    groupBox_2 = ZrOverlayDialogParts::penGroup(this, penStyle, penWidth, penColor);
    penStyle->setMinimumWidth(70);
    bottomRow->addWidget(groupBox_2);
    bottomRow->addLayout(ZrOverlayDialogParts::defaultAndOkColumn(this, setAsDefault, buttonBox));
    outer->addLayout(bottomRow);
}

void ZrDerivativeProperties::fillFunctionList()
{
    // The item data carries the function's index because skipped functions make rows and indexes
    // differ: with functions 0, 1 and 2 and function 1 not listed, row 1 carries 2.
    for (size_t j = 0; j < graph->functions.size(); ++j) {
        const ZrFunction5 &function = graph->functions[j];
        if (ZrOverlayDialogParts::listsFunction(function))
            firstFunction->addItem(function.options.text, int(j));
    }
}

ZrTangentLine *ZrDerivativeProperties::line() const
{
    return graph ? graph->tangentLines.line(lineIndex) : nullptr;
}

void ZrDerivativeProperties::updateWidgets()
{
    ZrTangentLine *edited = line();
    if (!edited)
        return;
    // Blocked until the method returns. Otherwise setting the at text would run update() halfway
    // through, and the old delta text still in the form would overwrite the line's.
    const QSignalBlocker blockAt(at), blockDelta(delta), blockList(firstFunction);
    // Setting the same text again would move the cursor while typing.
    if (at->text() != edited->atText)
        at->setText(edited->atText);
    if (delta->text() != edited->deltaText)
        delta->setText(edited->deltaText);
    const ZrPenRow penRow = {penStyle, penWidth, penColor};
    penRow.load(edited->pen);
    // findData() gives -1 for a function that is not listed. The combo then has no current item,
    // and updateOptions() leaves functionIndex as it is.
    firstFunction->setCurrentIndex(firstFunction->findData(edited->functionIndex));
    // The buttons exclude each other, and a checked one cannot be unchecked directly: for a
    // secant, this call leaves tangent checked and the next one clears it by checking secant.
    tangent->setChecked(edited->kind == ZrTangentLine::Tangent);
    secant->setChecked(edited->kind == ZrTangentLine::Secant);
    // The delta text of a tangent is still stored, so a switch back to Secant finds it again.
    delta->setEnabled(edited->kind == ZrTangentLine::Secant);
}

void ZrDerivativeProperties::updateOptions()
{
    ZrTangentLine *edited = line();
    if (!edited)
        return;
    readPenForm(*this, edited->pen, edited->kind);
    edited->atText = at->text();
    edited->deltaText = delta->text();
    if (firstFunction->currentIndex() >= 0)
        edited->functionIndex = firstFunction->currentData().toInt();
}

// Hides QWidget::update(): a plain update() call in this class stores the form, and repaint() does
// the painting. The form has to be stored first, since loading the line first would undo what was
// just typed.
void ZrDerivativeProperties::update()
{
    updateOptions();
    updateWidgets();
    repaint();
}

void ZrDerivativeProperties::accept()
{
    // Picks up the pen choices too, which the constructor does not connect to update().
    updateOptions();
    QDialog::accept();
}

void ZrDerivativeProperties::storeAsDefault()
{
    if (!graph)
        return;
    ZrOptionDerivative &defaults = graph->options.derivative;
    // Pen and kind are all that is taken over; function, at and delta belong to the single line.
    readPenForm(*this, defaults.pen, defaults.style);
    defaults.writeSettings(QStringLiteral("ZrG-Derivative"));
    ZrInteraction::instance().beep();
}

// For "y=x^2", at 1 and delta 0.5 a tangent gives "d/dx x^2 @(x = 1)" and a secant "(tri)/(trix)
// x^2 @(x = 1 trix = 0.5)". The variable replaces x in the point and in the delta, not in the
// leading quotient.
QString ZrDerivativeProperties::previewText(QString function, const QString &at,
    const QString &delta, bool tangent, const QString &variable)
{
    function = ZrDialogPreview::functionBody(function);
    const QString point = QStringLiteral(" @(") + variable + QStringLiteral(" = ") + at;
    if (tangent)
        return QStringLiteral("d/dx ") + function + point + QStringLiteral(")");
    return QStringLiteral("(tri)/(trix) ") + function + point + QStringLiteral(" tri") + variable
        + QStringLiteral(" = ") + delta + QStringLiteral(")");
}

QString ZrDerivativeProperties::currentPreviewText() const
{
    // Without a current item the data converts to 0, a valid function index, so currentIndex() is
    // tested as well. The size test covers a function list that has become shorter since the combo
    // was filled.
    const int index = firstFunction->currentData().toInt();
    const QString variable = graph && firstFunction->currentIndex() >= 0 && index >= 0
            && size_t(index) < graph->functions.size()
        ? ZrTangentLine::variableOf(graph->functions[size_t(index)])
        : QStringLiteral("x");
    return previewText(firstFunction->currentText(), at->text(), delta->text(),
        tangent->isChecked() && !secant->isChecked(), variable);
}

double ZrDerivativeProperties::previewPointSize(QPainter *painter, const QRect &box) const
{
    if (!graph || lineIndex == -1)
        return 0.0;
    // The last argument has to match the one paintEvent() passes to paint(), or the text would be
    // measured in one layout and painted in another.
    return ZrDialogPreview::pointSize(painter, currentPreviewText(), box, true);
}

void ZrDerivativeProperties::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (!graph || lineIndex == -1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box = frame->geometry();
    // The function as the graph reads it: x^-1 the power the line touches.
    ZrDialogPreview::paint(
        &painter, currentPreviewText(), previewPointSize(&painter, box), box, true);
}
