/*
 * Runs two dialogs from one base class and a Design table for each, which holds the sizes, the
 * figure's type and the place and record index of the text and flag widgets. Loading and storing
 * walk that table, so widget k and table entry k must stay paired. storeInto serves twice:
 * applyRecord uses it on the real record, paintPreview on a temporary figure that shows the
 * widgets' current state. The derived classes pick the table and title and fetch the record of
 * their own figure type.
 */
#include "ZrVennProperties.h"

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFigVenn.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr QSize textSize(30, 20);
constexpr QSize flagSize(16, 17);
/// Room of the preview's own registry.
constexpr int previewRegistrySize = 1000;
constexpr double twoSetWidening = 0.22;
} // namespace

const ZrVennProperties::Design &ZrVennProperties::twoSets()
{
    using R = ZrEditDataVenn2;
    // Each place gives the object name, left and top in vennBox and the record's index; that
    // index, not the position in the list, selects the record's entry. Being static, the table
    // outlives the dialogs that use it.
    static const Design design {"ZrVenn2Properties", ToolVenn2, QSize(512, 396), QSize(391, 270),
        twoSetWidening,
        {{"texta", 30, 110, R::TextA}, {"textanb", 90, 110, R::TextAnotB},
            {"textab", 170, 110, R::TextAB}, {"textbna", 250, 110, R::TextBnotA},
            {"textb", 310, 110, R::TextB}, {"textnanb", 340, 230, R::TextOutside},
            {"textu", 340, 0, R::TextUniverse}},
        {{"anb", 100, 140, R::FlagAOnly}, {"ab", 180, 140, R::FlagAB},
            {"bna", 260, 140, R::FlagBOnly}, {"nanb", 320, 230, R::FlagOutside}}};
    return design;
}

const ZrVennProperties::Design &ZrVennProperties::threeSets()
{
    using R = ZrEditDataVenn3;
    static const Design design {"ZrVenn3Properties", ToolVenn3, QSize(512, 517), QSize(391, 391), 0,
        {{"texta", 50, 70, R::TextA}, {"textb", 290, 70, R::TextB}, {"textc", 167, 303, R::TextC},
            {"textab", 168, 71, R::TextAB}, {"textac", 92, 204, R::TextAC},
            {"textbc", 245, 204, R::TextBC}, {"textanbnc", 90, 110, R::TextAOnly},
            {"textbnanc", 240, 110, R::TextBOnly}, {"textcnanb", 167, 240, R::TextCOnly},
            {"textabnc", 161, 101, R::TextABnotC}, {"textacnb", 121, 178, R::TextACnotB},
            {"textbcna", 216, 178, R::TextBCnotA}, {"textabc", 167, 151, R::TextABC},
            {"textnanbnc", 340, 350, R::TextOutside}, {"textu", 340, 0, R::TextUniverse}},
        {{"anbnc", 120, 110, R::FlagAOnly}, {"bnanc", 270, 110, R::FlagBOnly},
            {"cnanb", 175, 259, R::FlagCOnly}, {"abnc", 191, 101, R::FlagABnotC},
            {"acnb", 145, 197, R::FlagACnotB}, {"bcna", 206, 197, R::FlagBCnotA},
            {"abc", 175, 170, R::FlagABC}, {"nanbnc", 320, 350, R::FlagOutside}}};
    return design;
}

ZrVennProperties::ZrVennProperties(const Design &kind, const QString &title, QWidget *parent)
    : ZrFigureProperties(parent), design(kind)
{
    setWindowTitle(title);
    resize(design.size);
    auto *top = new QHBoxLayout(this);
    auto *column = new QVBoxLayout;
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    vennBox = new QWidget(frame);
    vennBox->setObjectName(QStringLiteral("vennBox"));
    // The fields are placed by move and not by a layout, so the box has a fixed size to match
    // their coordinates.
    vennBox->setFixedSize(design.box);
    frameLayout->addWidget(vennBox);
    for (const Place &place : design.texts) {
        auto *edit = new QLineEdit(vennBox);
        edit->setObjectName(QLatin1String(place.name));
        edit->setFixedSize(textSize);
        edit->move(place.left, place.top);
        texts.append(edit);
    }
    // Unlike the text fields, these boxes change the picture: paintPreview blanks the labels but
    // keeps the shading.
    for (const Place &place : design.flags) {
        auto *box = new QCheckBox(vennBox);
        box->setObjectName(QLatin1String(place.name));
        box->setFixedSize(flagSize);
        box->move(place.left, place.top);
        // The preview shows the shading at once.
        connect(box, &QCheckBox::clicked, this, qOverload<>(&QWidget::update));
        flags.append(box);
    }
    column->addWidget(frame);
    // Translated in the context of the dialog's kind.
    auto *fontBox = new QGroupBox(QCoreApplication::translate(design.context, "Font"), this);
    fontBox->setObjectName(QStringLiteral("groupBox_2"));
    auto *fontLayout = new QVBoxLayout(fontBox);
    fontRow.build(fontBox);
    fontLayout->addLayout(fontRow.layout());
    column->addWidget(fontBox);
    column->addStretch();
    top->addLayout(column, 1);
    top->addLayout(buildFrameColumn());
}

void ZrVennProperties::loadRecord(const ZrVennRecord *record)
{
    if (!record)
        return;
    fontRow.load(record->labelFont, record->labelColor);
    // A null from textAt or flagAt means there is nothing to show for that index, and the widget
    // keeps its state.
    for (int k = 0; k < texts.size(); ++k)
        if (const QString *text = record->textAt(design.texts[k].index))
            texts[k]->setText(*text);
    for (int k = 0; k < flags.size(); ++k)
        if (const bool *flag = record->flagAt(design.flags[k].index))
            flags[k]->setChecked(*flag);
}

void ZrVennProperties::storeInto(ZrVennRecord &record) const
{
    for (int k = 0; k < texts.size(); ++k)
        if (QString *text = record.textAt(design.texts[k].index))
            *text = texts[k]->text();
    for (int k = 0; k < flags.size(); ++k)
        if (bool *flag = record.flagAt(design.flags[k].index))
            *flag = flags[k]->isChecked();
    fontRow.store(record.labelFont, record.labelColor);
}

void ZrVennProperties::applyRecord(ZrVennRecord *record)
{
    if (!record)
        return;
    storeInto(*record);
    // Both kinds of dialog write the same Venn group, and just the font and its color; texts and
    // shading stay with the figure. The record is filled first, so the new font is what gets
    // written.
    writeDefaultsIfPressed(QStringLiteral("Venn"),
        {{QStringLiteral("Font"), record->labelFont},
            {QStringLiteral("FontColor"), record->labelColor}});
}

// The corners run top left, top right, bottom right, bottom left, the order in which paintPreview
// gives them to points 0 to 3. For two sets and an area 270 high, grow is 0.22 * 270 = 59.4, so
// the height becomes 270 + 2 * 59.4 = 388.8, close to the box's width of 391.
QVector<QPointF> ZrVennProperties::previewCorners(const Design &design, const QRectF &area)
{
    const double grow = design.widening * area.height();
    const double top = area.top() - grow;
    const double bottom = area.bottom() + grow;
    return {QPointF(area.left(), top), QPointF(area.right(), top), QPointF(area.right(), bottom),
        QPointF(area.left(), bottom)};
}

void ZrVennProperties::paintPreview(QPainter *painter, const QRect &area) const
{
    // The figure is created in a registry local to this call, so painting does not touch the
    // figure being edited.
    GADFactory registry(previewRegistrySize);
    auto *venn = dynamic_cast<ZrFigVennBase *>(registry.create(design.typeCode, 0));
    if (!venn || !venn->vennData())
        return;
    const QVector<QPointF> corners = previewCorners(design, area);
    for (int k = 0; k < corners.size(); ++k)
        venn->points.editPoint(k)->position = ZrVector(corners[k].x(), corners[k].y());
    venn->points.updatePositions();
    venn->needsUpdate = true;
    venn->recompute();
    ZrVennRecord *record = venn->vennData();
    // This copies the typed texts into the record as well, so blanking them has to follow it.
    storeInto(*record);
    // The text fields lie over the picture.
    for (int k = 0; k < record->textCount(); ++k)
        *record->textAt(k) = QStringLiteral(" ");
    venn->draw(painter, venn->drawingPen(), venn->style->brush, nullptr);
}

void ZrVennProperties::paintEvent(QPaintEvent *event)
{
    // The base paints first and is done before this painter opens, since a widget takes one active
    // painter at a time. The fields are child widgets, which Qt paints after their parent, so they
    // come out on top.
    ZrFigureProperties::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The box's place within its frame, as the fields were placed against.
    paintPreview(&painter, vennBox->geometry());
}

// tr is static, so it may be called before the base class is constructed.
ZrVenn2Properties::ZrVenn2Properties(QWidget *parent)
    : ZrVennProperties(twoSets(), tr("Two Circle Venn Diagram Properties"), parent)
{
    setObjectName(QStringLiteral("ZrVenn2Properties"));
}

void ZrVenn2Properties::loadFigure(ZrFigVenn2 *figure)
{
    loadRecord(figure ? figure->venn2Data() : nullptr);
}

void ZrVenn2Properties::applyToFigure(ZrFigVenn2 *figure)
{
    applyRecord(figure ? figure->venn2Data() : nullptr);
}

ZrVenn3Properties::ZrVenn3Properties(QWidget *parent)
    : ZrVennProperties(threeSets(), tr("Three Circle Venn Diagram Properties"), parent)
{
    setObjectName(QStringLiteral("ZrVenn3Properties"));
}

void ZrVenn3Properties::loadFigure(ZrFigVenn3 *figure)
{
    loadRecord(figure ? figure->venn3Data() : nullptr);
}

// As in the two-set dialog, a null figure becomes a null record, which applyRecord ignores:
// nothing is stored and no defaults are written.
void ZrVenn3Properties::applyToFigure(ZrFigVenn3 *figure)
{
    applyRecord(figure ? figure->venn3Data() : nullptr);
}
