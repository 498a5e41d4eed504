/*
 * Keeps a multi-line function editor, a set of look, shading and angle widgets and a live graph in
 * step, and paints the preview of one line. The cursor's line number, held in selectedFunction,
 * decides which function the look widgets load from and store to. Typed text takes its own path:
 * each change rebuilds the graph's function list, carrying options over by line index. A derived
 * page must build the widgets first, fill them next and connect them last, or the first fill would
 * write back into the graph. Painting runs a trial compile of the selected text and shows either
 * the typeset formula or the reason for refusal.
 */
#include "ZrGFunctionEntryPage.h"

#include "ZrAxesPageFields.h"
#include "ZrColorButton.h"
#include "ZrComboData.h"
#include "ZrDialogPreview.h"
#include "ZrEOptions.h"
#include "ZrEquationEngine.h"
#include "ZrGraphWidget.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrPointStyleCombo.h"
#include "ZrShadeStyleCombo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using ZrAxesPageFields::selectData;

namespace {
// The opacity slider cannot go below 10, so a brush with alpha 0 loads as 10, and the next store
// writes that 10 back into the brush.
constexpr int smallestOpacity = 10;
constexpr int largestOpacity = 255;
constexpr int smallestPointSize = 1;
constexpr int largestPointSize = 30;

// Hands back the pointer it was given, so that a widget can be created, named and assigned in one
// expression without losing its concrete type.
template<typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *centredLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

// Only keeps its arguments. The widget pointers stay null until the derived page calls
// buildSharedWidgets, so no fill, store or paint method may run before that.
ZrGFunctionEntryPage::ZrGFunctionEntryPage(
    ZrGraphWidget *graph, const Rules &rules, QWidget *parent)
    : ZrPropertiesPage(parent), graph(graph), rules(rules)
{ }

// Completes the layouts of the shading and angle groups but leaves FunctionGroup without one. The
// returned grid holds line style, width, point style and size. FunctionColor is not in it, so the
// page has to place that button itself as well as the grid.
QGridLayout *ZrGFunctionEntryPage::buildSharedWidgets()
{
    functionEntry = named(new QTextEdit(this), "functionEntry");
    functionEntry->setMinimumHeight(100);
    // Pasted text loses its formatting here, which suits applyFunctionText, as it reads the editor
    // as plain lines.
    functionEntry->setAcceptRichText(false);
    QFont entryFont = functionEntry->font();
    entryFont.setPointSize(12);
    functionEntry->setFont(entryFont);
    equationwidget = named(new QWidget(this), "equationwidget");
    equationwidget->setMinimumHeight(100);

    FunctionGroup = named(new QGroupBox(tr("Selected Function"), this), "FunctionGroup");
    label_5 = centredLabel(tr("Line Style"), "label_5", FunctionGroup);
    label_6 = centredLabel(tr("Width"), "label_6", FunctionGroup);
    label_7 = centredLabel(tr("Point Style"), "label_7", FunctionGroup);
    label_8 = centredLabel(tr("Size"), "label_8", FunctionGroup);
    LineStyle = named(new ZrLineStyleCombo(FunctionGroup), "LineStyle");
    LineWidth = named(new ZrLineWidthCombo(FunctionGroup), "LineWidth");
    // Widths are handled as text: updateWidgetsFromSelected calls setEditText, which needs an
    // editable combo, and storeMainCurve reads back whatever was typed.
    LineWidth->setEditable(true);
    PointStyle = named(new ZrPointStyleCombo(FunctionGroup), "PointStyle");
    PointSize = named(new QSlider(Qt::Horizontal, FunctionGroup), "PointSize");
    PointSize->setRange(smallestPointSize, largestPointSize);
    FunctionColor = named(new ZrColorButton(FunctionGroup), "FunctionColor");
    FunctionColor->setText(QString());
    auto *styleGrid = new QGridLayout;
    styleGrid->setSpacing(4);
    styleGrid->addWidget(label_5, 0, 0);
    styleGrid->addWidget(label_6, 0, 1);
    styleGrid->addWidget(LineStyle, 1, 0);
    styleGrid->addWidget(LineWidth, 1, 1);
    styleGrid->addWidget(label_7, 2, 0);
    styleGrid->addWidget(label_8, 2, 1);
    styleGrid->addWidget(PointStyle, 3, 0);
    styleGrid->addWidget(PointSize, 3, 1);

    groupBox = named(new QGroupBox(tr("Inequation Shading"), this), "groupBox");
    // The two radio buttons share groupBox as parent, which makes them exclude each other without
    // a button group. The check box below stays independent of them.
    HalfPlanes = named(new QRadioButton(tr("Half Planes"), groupBox), "HalfPlanes");
    FeasibleRegion
        = named(new QRadioButton(tr("ONLY Feasible Region"), groupBox), "FeasibleRegion");
    SolidShading = named(new QCheckBox(tr("Solid Shading if Possible"), groupBox), "SolidShading");
    ShadeStyle = named(new ZrShadeStyleCombo(groupBox), "ShadeStyle");
    ShadeColor = named(new ZrColorButton(groupBox), "ShadeColor");
    ShadeColor->setText(QString());
    label_9 = named(new QLabel(tr("Opacity"), groupBox), "label_9");
    ShadeOpacity = named(new QSlider(Qt::Horizontal, groupBox), "ShadeOpacity");
    ShadeOpacity->setRange(smallestOpacity, largestOpacity);
    auto *shadeRows = new QVBoxLayout(groupBox);
    shadeRows->setSpacing(4);
    shadeRows->setContentsMargins(4, 4, 4, 4);
    shadeRows->addWidget(HalfPlanes);
    shadeRows->addWidget(FeasibleRegion);
    shadeRows->addWidget(SolidShading);
    auto *brushRow = new QHBoxLayout;
    brushRow->setSpacing(4);
    brushRow->addWidget(ShadeStyle);
    brushRow->addWidget(ShadeColor);
    shadeRows->addLayout(brushRow);
    shadeRows->addWidget(label_9);
    shadeRows->addWidget(ShadeOpacity);

    groupBox_2 = named(new QGroupBox(tr("Angle Measurement"), this), "groupBox_2");
    Degrees = named(new QRadioButton(tr("Degrees"), groupBox_2), "Degrees");
    Radians = named(new QRadioButton(tr("Radians"), groupBox_2), "Radians");
    auto *angleRows = new QVBoxLayout(groupBox_2);
    angleRows->setSpacing(4);
    angleRows->setContentsMargins(4, 4, 4, 4);
    angleRows->addWidget(Degrees);
    angleRows->addWidget(Radians);
    return styleGrid;
}

// Has to follow the first fill: setPlainText emits textChanged, which would otherwise rebuild the
// graph's functions while the page is still loading.
void ZrGFunctionEntryPage::connectSharedWidgets()
{
    connect(functionEntry, &QTextEdit::cursorPositionChanged, this,
        &ZrGFunctionEntryPage::cursorPositionChanged);
    connect(functionEntry, &QTextEdit::textChanged, this, &ZrGFunctionEntryPage::functionsChanged);
    // The overload with an int fits the index and value signals. It forwards to the virtual
    // overload without arguments, so a page's override is reached from here too.
    const auto storeIndexed = qOverload<int>(&ZrGFunctionEntryPage::updateSelectedFromWidgets);
    // The casts give the braced list one element type, without which the loop could not deduce it.
    for (QComboBox *combo : {static_cast<QComboBox *>(LineStyle),
             static_cast<QComboBox *>(LineWidth), static_cast<QComboBox *>(PointStyle)})
        connect(combo, &QComboBox::currentIndexChanged, this, storeIndexed);
    connect(PointSize, &QSlider::valueChanged, this, storeIndexed);
    connect(FunctionColor, &ZrColorButton::colorChange, this,
        qOverload<>(&ZrGFunctionEntryPage::updateSelectedFromWidgets));
    connect(ShadeColor, &ZrColorButton::colorChange, this, &ZrPropertiesPage::update);
    // The clicked signal comes from user action and not from setChecked, so loading the shading
    // state does not start another update.
    for (QAbstractButton *button :
        {static_cast<QAbstractButton *>(HalfPlanes), static_cast<QAbstractButton *>(FeasibleRegion),
            static_cast<QAbstractButton *>(SolidShading)})
        connect(button, &QAbstractButton::clicked, this, &ZrPropertiesPage::update);
}

int ZrGFunctionEntryPage::functionCount() const
{
    return graph ? graph->userFunctionCount() : 0;
}

// The result refers to data inside the graph, so it must not be kept across applyFunctionText,
// which replaces the functions. Past the functions the default slots repeat: with ten slots and
// three functions, n = 12 reads slot 2.
const ZrOptionFunction4 &ZrGFunctionEntryPage::sourceOptions(int n) const
{
    if (n >= 0 && n < functionCount())
        return graph->functions[size_t(n)].options;
    // A static object, so that the returned reference stays valid after the call when there is no
    // graph.
    static const ZrOptionFunction4 noGraphLook;
    if (!graph)
        return noGraphLook;
    // The remainder of a negative number is negative or zero in C++, so a negative n is raised to
    // 0 before the slot is taken.
    const int slot = std::max(n, 0) % ZrOptionGraph4::functionSlots;
    return graph->options.functions[size_t(slot)];
}

// The pointer is good only until the next applyFunctionText. Indexing by editor line relies on the
// user functions standing ahead of the boundary functions in the list.
ZrOptionFunction4 *ZrGFunctionEntryPage::selectedOptions() const
{
    if (selectedFunction < 0 || selectedFunction >= functionCount())
        return nullptr;
    return &graph->functions[size_t(selectedFunction)].options;
}

// Joins the texts in list order, so line i shows user function i. An unchanged text is left alone
// unless the rules demand a rewrite, because setPlainText resets the cursor and the undo history.
void ZrGFunctionEntryPage::fillFunctionText()
{
    if (!graph)
        return;
    QStringList texts;
    for (const ZrFunction5 &function : graph->functions)
        if (!function.isBoundary)
            texts << function.options.text;
    const QString text = texts.join(QLatin1Char('\n'));
    // The comparison is with the last fill, not with what the editor holds now; typing does not
    // change shownText.
    if (!rules.alwaysRewriteText && text == shownText)
        return;
    functionEntry->setPlainText(text);
    shownText = text;
}

// Options follow the line's position, not its text. With two functions A and B, a line inserted at
// the top takes A's look, the old first line takes B's, and the last line, index 2, starts from
// default slot 2. Functions that are not editor lines, such as boundary functions, drop out of the
// list.
void ZrGFunctionEntryPage::applyFunctionText()
{
    if (!graph)
        return;
    // Empty parts are kept so that list indices equal the editor's block numbers, which
    // selectedFunction uses. An empty editor still yields one empty line.
    const QStringList lines
        = functionEntry->toPlainText().toLower().split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    const int oldCount = functionCount();
    // The new list is built apart from the old one, since each line may still copy its options
    // from the old functions.
    std::vector<ZrFunction5> rebuilt;
    rebuilt.reserve(size_t(lines.size()));
    for (int line = 0; line < lines.size(); ++line) {
        // Only a line of length zero is skipped; a line of spaces still makes a function.
        if (rules.skipEmptyLines && lines[line].isEmpty())
            continue;
        ZrFunction5 function;
        function.options = line < oldCount
            ? graph->functions[size_t(line)].options
            : graph->options.functions[size_t(line % ZrOptionGraph4::functionSlots)];
        // The copied options come from an old function or a default slot, so the constants and the
        // text are replaced with the current ones and the plane is set to this graph's.
        function.options.constants = graph->constantSet;
        function.plane = &graph->plane;
        function.options.text = lines[line];
        rebuilt.push_back(std::move(function));
    }
    graph->functions.clear();
    graph->functions = std::move(rebuilt);
    graph->SetAllChange(true);
}

// Moves within a line end at the comparison, so the widgets reload only when another line is
// entered. Block numbers start at 0, as function indices do.
void ZrGFunctionEntryPage::cursorPositionChanged()
{
    const int line = functionEntry->textCursor().block().blockNumber();
    if (line == selectedFunction)
        return;
    selectedFunction = line;
    updateWidgetsFromSelected(selectedFunction);
    // The qualified name is needed because ZrPropertiesPage declares its own update. This call
    // only schedules a repaint of the preview area.
    QWidget::update(previewRect);
}

// Runs on every edit of the text, so the graph's functions are rebuilt before the preview is
// repainted from them.
void ZrGFunctionEntryPage::functionsChanged()
{
    applyFunctionText();
    QWidget::update(previewRect);
}

void ZrGFunctionEntryPage::updateWidgetsFromSelected(int n)
{
    const ZrOptionFunction4 &source = sourceOptions(n);
    // Without the blockers, the first widget set would fire a store and write a mix into the
    // selected function: its own new style together with the point size still shown from the
    // previous line.
    const QSignalBlocker blockWidth(LineWidth), blockStyle(LineStyle), blockPoint(PointStyle),
        blockSize(PointSize);
    FunctionColor->setColor(source.pen.pen.color());
    // Shows the stored text even if the combo's list has no such width.
    LineWidth->setEditText(source.pen.widthText);
    selectData(LineStyle, int(source.pen.pen.style()));
    selectData(PointStyle, source.pointStyle);
    // The slider clamps to its range, so a stored size of 40 would show as 30.
    PointSize->setValue(source.pointSize);
}

void ZrGFunctionEntryPage::updateSelectedFromWidgets(int)
{
    updateSelectedFromWidgets();
}

void ZrGFunctionEntryPage::updateSelectedFromWidgets()
{
    if (ZrOptionFunction4 *options = selectedOptions())
        storeMainCurve(*options, false);
}

// The record may belong to a live function or to a default slot; the method does not touch its
// text or constants.
void ZrGFunctionEntryPage::storeMainCurve(ZrOptionFunction4 &options, bool colourFirst) const
{
    if (colourFirst)
        options.setPenColor(FunctionColor->color);
    options.pen.setWidthText(LineWidth->currentText());
    // QPen offers its style only through a getter and a setter, so the combo's value passes
    // through a local int. The point style can be filled in place.
    int style = int(options.pen.pen.style());
    if (storeComboData(LineStyle, style))
        options.pen.pen.setStyle(Qt::PenStyle(style));
    if (!colourFirst)
        options.setPenColor(FunctionColor->color);
    storeComboData(PointStyle, options.pointStyle);
    options.pointSize = PointSize->value();
}

// The brush on show depends on the mode: one brush for the whole graph when only the feasible
// region is shaded, otherwise the brush of the selected function or its default slot. Opacity has
// no field of its own; it is the alpha of the brush colour.
void ZrGFunctionEntryPage::updateWidgetsFromShading()
{
    if (!graph)
        return;
    const ZrOptionGraph4 &options = graph->options;
    // In an exclusive pair the checked button cannot be unchecked directly, so the switch is made
    // by whichever of these two calls passes true.
    HalfPlanes->setChecked(!options.frOnly);
    FeasibleRegion->setChecked(options.frOnly);
    const QBrush &brush
        = options.frOnly ? options.frBrush : sourceOptions(selectedFunction).shadeBrush;
    const QSignalBlocker blockStyle(ShadeStyle), blockOpacity(ShadeOpacity);
    selectData(ShadeStyle, int(brush.style()));
    ShadeColor->setColor(brush.color());
    ShadeOpacity->setValue(brush.color().alpha());
    SolidShading->setChecked(options.frSolid);
    if (rules.solidFollowsRegion)
        SolidShading->setEnabled(options.frOnly);
}

namespace {
/// The brush's colour and, when the combo has a current item, its style.
void storeBrush(QBrush &brush, const QColor &colour, const ZrShadeStyleCombo *style)
{
    brush.setColor(colour);
    int value = int(brush.style());
    if (storeComboData(style, value))
        brush.setStyle(Qt::BrushStyle(value));
}
} // namespace

// The radio choice is read first and picks the target, so the colour on show goes into the brush
// of the mode just chosen. In half-plane mode nothing is stored when the selection lies past the
// functions.
void ZrGFunctionEntryPage::updateShadingFromWidgets()
{
    if (!graph)
        return;
    QColor colour = ShadeColor->color;
    // The slider's alpha replaces the one in the button's colour; 128 of 255 is about half opaque.
    colour.setAlpha(ShadeOpacity->value());
    ZrOptionGraph4 &options = graph->options;
    options.frOnly = !HalfPlanes->isChecked();
    options.frSolid = SolidShading->isChecked();
    if (options.frOnly)
        storeBrush(options.frBrush, colour, ShadeStyle);
    else if (ZrOptionFunction4 *selected = selectedOptions())
        storeBrush(selected->shadeBrush, colour, ShadeStyle);
}

// Clamps where sourceOptions wraps: with ten slots, line index 12 gives slot 9 here. The result is
// always a valid index, also for a negative selection.
int ZrGFunctionEntryPage::defaultsSlot() const
{
    return std::clamp(selectedFunction, 0, ZrOptionGraph4::functionSlots - 1);
}

// The slot must already be in range, as defaultsSlot ensures. The mode and the region brush exist
// once per graph, so they change for the whole graph whatever the slot; frSolid is left as it is.
void ZrGFunctionEntryPage::storeDefaultShading(int slot)
{
    if (!graph)
        return;
    QColor colour = ShadeColor->color;
    colour.setAlpha(ShadeOpacity->value());
    ZrOptionGraph4 &options = graph->options;
    options.frOnly = !HalfPlanes->isChecked();
    if (options.frOnly)
        storeBrush(options.frBrush, colour, ShadeStyle);
    else if (!rules.defaultShadeNeedsFunction || selectedFunction < functionCount())
        storeBrush(options.functions[size_t(slot)].shadeBrush, colour, ShadeStyle);
}

// Any system other than degrees shows as radians, so one of the two buttons ends up checked.
void ZrGFunctionEntryPage::loadAngleSystem()
{
    if (!graph)
        return;
    const bool radians = graph->options.plane.angleSystem != AngleSystemDegrees;
    Radians->setChecked(radians);
    Degrees->setChecked(!radians);
}

void ZrGFunctionEntryPage::storeAngleSystem()
{
    if (graph)
        graph->options.plane.angleSystem
            = Degrees->isChecked() ? AngleSystemDegrees : AngleSystemRadians;
}

// Compiles a separate probe with the selected options, leaving the graph's own function untouched.
// The text and its verdict are remembered, so repainting the same text does not compile again.
QString ZrGFunctionEntryPage::refusalText()
{
    const ZrOptionFunction4 *selected = selectedOptions();
    if (!selected || selected->text.trimmed().isEmpty())
        return QString();
    // Blank texts have already returned, so the initially empty judgedText cannot match here.
    if (selected->text == judgedText)
        return judgedRefusal;
    // The compile that draws the function judges it.
    ZrFunction5 probe(&graph->plane);
    probe.options = *selected;
    probe.options.constants = graph->constantSet;
    probe.compile();
    judgedText = selected->text;
    // Each known fault gets its own message, and the last branch catches the rest. The
    // empty-domain message names the variable the domain runs over: t for a parametric function,
    // theta when isValidWithFlag9 holds, x otherwise.
    if (probe.valid)
        judgedRefusal.clear();
    else if (probe.textFault == TextFaultOperand)
        judgedRefusal = tr("Not drawn: an operator has no operand.");
    else if (probe.textFault == TextFaultEmptySide)
        judgedRefusal = tr("Not drawn: a side of the relation is empty.");
    else if (probe.textFault == TextFaultBrackets)
        judgedRefusal = tr("Not drawn: the brackets do not match.");
    else if (probe.textFault == TextFaultEmptyDomain)
        judgedRefusal = tr("Not drawn: the domain holds no %1 (its first end is above its last).")
                            .arg(probe.components.kind() == KindParametric ? QStringLiteral("t")
                                    : probe.components.isValidWithFlag9() ? QStringLiteral("\u03b8")
                                                                          : QStringLiteral("x"));
    else if (probe.textFault == TextFaultDomainEnd)
        judgedRefusal
            = tr("Not drawn: an end of the domain \"%1\" is not a number.").arg(probe.unknownWord);
    else if (probe.textFault == TextFaultRelations)
        judgedRefusal = tr("Not drawn: the relation has more than one relation sign.");
    else if (probe.textFault == TextFaultWord)
        judgedRefusal = tr("Not drawn: \"%1\" is not a function, a variable or a constant here.")
                            .arg(probe.unknownWord);
    else
        judgedRefusal = tr("Not drawn: this text cannot be graphed.");
    return judgedRefusal;
}

void ZrGFunctionEntryPage::paintPreview(QPainter &painter)
{
    // Read again at each paint, since the layout may have moved the placeholder, and set before
    // the early return so that later repaint requests cover the right area.
    previewRect = equationwidget->geometry();
    const ZrOptionFunction4 *selected = selectedOptions();
    if (!selected)
        return;
    // A text that will not be drawn is never shown as if it were.
    const QString refusal = refusalText();
    if (!refusal.isEmpty()) {
        // The clipping, font and pen changed below are undone by restore, so later painting with
        // this painter is not affected.
        painter.save();
        // The axes preview may have clipped the painter to its plane.
        painter.setClipping(false);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(previewRect, Qt::AlignCenter | Qt::TextWordWrap, refusal);
        painter.restore();
        return;
    }
    // Shown as it is drawn: the typographic minus signs are minus signs.
    QString shown = selected->text;
    // Only the local copy changes; the function's text and the editor keep the characters as
    // typed.
    shown.replace(QChar(0x2212), QLatin1Char('-'));
    shown.replace(QChar(0x2013), QLatin1Char('-'));
    ZrEOptions options(ProfileFunction);
    // Laid out as the graph reads it, so that x^-1 shows the power it draws.
    ZrEquationEngine engine;
    engine.readsForEvaluation = true;
    engine.setText(shown, options);
    const ZrEBox measured = engine.size(&painter, options);
    // The smaller ratio wins, so that both dimensions fit. A formula measuring 150 by 20 in an
    // area of 300 by 100 gives ratios 2 and 5, so it is scaled by 2 times fill.
    const double scale = ZrDialogPreview::fill
        * std::min(double(previewRect.width()) / measured.width,
            double(previewRect.height()) / measured.height);
    // A size of 0 measured makes the scale infinite (or NaN for 0/0).
    double size = options.Font.pointSizeF() * scale;
    if (!std::isfinite(size))
        size = ZrDialogPreview::largestPoints;
    // The cap keeps a very short formula from being blown up to the full height of the area.
    ZrDialogPreview::paint(
        &painter, shown, std::min(size, ZrDialogPreview::largestPoints), previewRect, true);
}
