/*
 * Edits how one data set of a statistics document is drawn: its columns, point, line, brush,
 * highlight and graph type. The constructor builds the form and fills the column pickers, and
 * values are loaded later by updateWidgets(). updateData() writes the widgets straight into the
 * document's live options record, with no copy in between. The two auto check boxes and the graph
 * type button run both through update(), so that pickers are enabled or disabled to match the new
 * state. Without a usable document the form still appears, but loading and storing do nothing.
 */
#include "ZrSPageDataSet.h"

#include "ZrColorButton.h"
#include "ZrComboData.h"
#include "ZrInteraction.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrPointStyleCombo.h"
#include "ZrSGraphSelectDlg.h"
#include "ZrShadeStyleCombo.h"
#include "ZrStatData3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace ZrAxesPageFields;

namespace {
QSlider *slider(QWidget *parent, const char *name, int minimum, int maximum)
{
    auto *control = new QSlider(Qt::Horizontal, parent);
    control->setObjectName(QLatin1String(name));
    control->setRange(minimum, maximum);
    return control;
}

QLabel *centredLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

ZrColorButton *colorButton(QWidget *parent, const char *name)
{
    auto *button = new ZrColorButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

void tightLayout(QLayout *layout)
{
    layout->setSpacing(2);
    layout->setContentsMargins(2, 2, 2, 2);
}
} // namespace

// The parameter hides the member of the same name, hence this->document wherever the checked
// pointer is meant. options is set only for a usable document, and loading, storing and the type
// dialog test it first.
ZrSPageDataSet::ZrSPageDataSet(ZrStatData3 *document, int dataSet, QWidget *parent)
    : ZrSOptionsPage(parent), document(document), dataSet(dataSet)
{
    Q_ASSERT(dataSet >= 0 && dataSet < zrStatDataSetCount);
    // The assertion stops debug builds only. In a release build an index out of range drops the
    // document, so dataSets is not read outside its bounds.
    if (dataSet < 0 || dataSet >= zrStatDataSetCount)
        this->document = nullptr;
    buildForm();
    if (this->document) {
        options = &document->options;
        // Data sets count from 0 in the record and from 1 on screen, so index 0 is titled as
        // DataSet 1.
        setWindowTitle(tr("DataSet %1 (%2)").arg(dataSet + 1).arg(document->dataSetTitle(dataSet)));
        // The pickers need their entries before updateWidgets() can select the stored columns in
        // them.
        for (QComboBox *picker : columns)
            document->fillColumnCombo(picker);
    }
    // clicked, not toggled: updateWidgets() calls setChecked(), which would emit toggled and start
    // another update() in the middle of loading.
    connect(autoBrush, &QCheckBox::clicked, this, &ZrSPageDataSet::update);
    connect(highlightAutoBrush, &QCheckBox::clicked, this, &ZrSPageDataSet::update);
    connect(typeButton, &QPushButton::clicked, this, &ZrSPageDataSet::graphType);
}

// Creates and arranges the widgets without reading the record, so it also works when there is no
// document.
void ZrSPageDataSet::buildForm()
{
    setObjectName(QStringLiteral("ZrSPageDataSet"));
    resize(279, 343);
    auto *outer = new QVBoxLayout(this);
    auto *upper = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;

    auto *columnGroup = new QGroupBox(tr("Data Columns"), this);
    columnGroup->setObjectName(QStringLiteral("groupBox_2"));
    auto *columnRows = new QVBoxLayout(columnGroup);
    for (int i = 0; i < 3; ++i) {
        columns[i] = new QComboBox(columnGroup);
        columns[i]->setObjectName(QStringLiteral("column%1").arg(i + 1));
        columnRows->addWidget(columns[i]);
    }
    left->addWidget(columnGroup);

    auto *pointGroup = new QGroupBox(tr("Point"), this);
    pointGroup->setObjectName(QStringLiteral("groupBox"));
    auto *pointRows = new QVBoxLayout(pointGroup);
    pointStyle = new ZrPointStyleCombo(pointGroup);
    pointStyle->setObjectName(QStringLiteral("pointStyle"));
    pointStyle->setMinimumWidth(70);
    pointRows->addWidget(pointStyle);
    pointRows->addWidget(centredLabel(pointGroup, tr("Size")));
    // The slider clamps what it is given: a stored size of 25 would load as 20, and the next store
    // would write 20 back.
    pointSize = slider(pointGroup, "pointSize", 1, 20);
    pointRows->addWidget(pointSize);
    pointRows->addStretch();
    left->addWidget(pointGroup);

    auto *lineGroup = new QGroupBox(tr("Line"), this);
    lineGroup->setObjectName(QStringLiteral("groupBox_3"));
    // build() makes the three line pickers as children of the group; they are placed by hand
    // below, width above style and colour beside them.
    line.build(lineGroup, QStringLiteral("lineStyle"), QStringLiteral("lineWidth"),
        QStringLiteral("lineColor"));
    line.style->setMinimumWidth(70);
    auto *lineRow = new QHBoxLayout(lineGroup);
    tightLayout(lineRow);
    auto *lineColumn = new QVBoxLayout;
    lineColumn->addWidget(line.width);
    lineColumn->addWidget(line.style);
    lineRow->addLayout(lineColumn);
    lineRow->addWidget(line.color);
    right->addWidget(lineGroup);

    auto *brushGroup = new QGroupBox(tr("Brush"), this);
    brushGroup->setObjectName(QStringLiteral("groupBox_4"));
    auto *brushRow = new QHBoxLayout(brushGroup);
    tightLayout(brushRow);
    auto *brushColumn = new QVBoxLayout;
    brushStyle = new ZrShadeStyleCombo(brushGroup);
    brushStyle->setObjectName(QStringLiteral("brushStyle"));
    brushStyle->setMinimumWidth(70);
    brushColumn->addWidget(brushStyle);
    brushColumn->addWidget(centredLabel(brushGroup, tr("Opacity")));
    // The range is that of a QColor alpha, so the value is used without scaling.
    brushOpacity = slider(brushGroup, "brushOpacity", 0, 255);
    brushColumn->addWidget(brushOpacity);
    brushRow->addLayout(brushColumn);
    auto *brushSide = new QVBoxLayout;
    brushColor = colorButton(brushGroup, "brushColor");
    autoBrush = check(brushGroup, "autoBrush", tr("Auto Color"));
    brushSide->addWidget(brushColor);
    brushSide->addWidget(autoBrush);
    brushRow->addLayout(brushSide);
    right->addWidget(brushGroup);

    auto *typeRow = new QHBoxLayout;
    typeButton = new QPushButton(this);
    typeButton->setObjectName(QStringLiteral("graphType"));
    typeButton->setFixedSize(51, 51);
    typeButton->setIconSize(QSize(48, 48));
    typeRow->addStretch();
    typeRow->addWidget(typeButton);
    typeRow->addStretch();
    right->addLayout(typeRow);

    upper->addLayout(left);
    upper->addLayout(right);
    upper->addStretch();
    outer->addLayout(upper);

    auto *highlightGroup = new QGroupBox(tr("Highlight"), this);
    highlightGroup->setObjectName(QStringLiteral("groupBox_5"));
    auto *highlightRow = new QHBoxLayout(highlightGroup);
    tightLayout(highlightRow);
    // Puts a caption over a control and appends the pair to the highlight row, so the order of the
    // calls is the order from left to right.
    const auto labelled = [&](const QString &text, QWidget *control) {
        auto *column = new QVBoxLayout;
        column->addWidget(centredLabel(highlightGroup, text));
        column->addWidget(control);
        highlightRow->addLayout(column);
    };
    highlightLineColor = colorButton(highlightGroup, "highlightLineColor");
    highlightBrushColor = colorButton(highlightGroup, "highlightBrushColor");
    for (ZrColorButton *button : {highlightLineColor, highlightBrushColor}) {
        button->setMinimumWidth(50);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    labelled(tr("Line"), highlightLineColor);
    labelled(tr("Brush"), highlightBrushColor);
    highlightAutoBrush = check(highlightGroup, "highlightAutoBrush", tr("Auto"));
    highlightRow->addWidget(highlightAutoBrush);
    highlightPointSize = slider(highlightGroup, "highlightPointSize", 1, 20);
    labelled(tr("Size"), highlightPointSize);
    outer->addWidget(highlightGroup);

    hideGraph = check(this, "hideGraph", tr("Hide Graph"));
    ignoreData = check(this, "ignoreData", tr("Ignore Data"));
    outer->addWidget(hideGraph);
    outer->addWidget(ignoreData);
    outer->addStretch();
}

// Loads the whole page from the record, and also sets which pickers are enabled, since that
// depends on the graph type and the two auto flags.
void ZrSPageDataSet::updateWidgets()
{
    if (!options)
        return;
    const ZrOptionDataSet &data = options->dataSets[dataSet];
    const int needed = data.columnsNeeded();
    for (int i = 0; i < 3; ++i) {
        selectData(columns[i], data.column(i));
        // With two columns needed, pickers 0 and 1 are enabled and picker 2 is disabled, though it
        // still shows its stored column.
        columns[i]->setEnabled(i < needed);
    }
    line.load(data.pen());
    selectData(pointStyle, data.pointType);
    pointSize->setValue(data.pointSize);
    selectData(brushStyle, int(data.brush().style()));
    brushStyle->setEnabled(!data.autoBrush);
    brushColor->setColor(data.fillBrush().color());
    brushColor->setEnabled(!data.autoBrush);
    // Despite its name the stored transparency works as an alpha: 0 is fully clear and 255 opaque.
    brushOpacity->setValue(data.transparency);
    autoBrush->setChecked(data.autoBrush);
    highlightLineColor->setColor(data.highlightLineColor);
    highlightBrushColor->setColor(data.highlightBrushColor);
    // highlightFill is the flag behind the highlight's Auto box; while it is set, the brush colour
    // cannot be picked.
    highlightBrushColor->setEnabled(!data.highlightFill);
    highlightAutoBrush->setChecked(data.highlightFill);
    highlightPointSize->setValue(data.highlightSize);
    ignoreData->setChecked(data.ignoreData);
    hideGraph->setChecked(data.hideGraph);
    document->setGraphTypeIcon(typeButton, data.graphType);
}

// Stores every field of the page except the graph type, which graphType() writes itself.
void ZrSPageDataSet::updateData()
{
    if (!options)
        return;
    ZrOptionDataSet &data = options->dataSets[dataSet];
    // The stored pen and brush give what a picker with no current item keeps.
    ZrPen pen = data.pen();
    line.store(pen, ZrPenRow::WidthAsTyped);
    data.setPen(pen);
    QColor fill = brushColor->color;
    // The slider goes into both the brush's alpha and transparency, which keeps them equal: at 128
    // both become 128.
    fill.setAlpha(brushOpacity->value());
    int brushStyleCode = int(data.brush().style());
    storeComboData(brushStyle, brushStyleCode);
    data.setBrush(QBrush(fill, Qt::BrushStyle(brushStyleCode)));
    storeComboData(pointStyle, data.pointType);
    data.pointSize = pointSize->value();
    data.transparency = brushOpacity->value();
    data.highlightSize = highlightPointSize->value();
    data.highlightLineColor = highlightLineColor->color;
    data.highlightBrushColor = highlightBrushColor->color;
    data.highlightFill = highlightAutoBrush->isChecked();
    data.autoBrush = autoBrush->isChecked();
    data.ignoreData = ignoreData->isChecked();
    data.hideGraph = hideGraph->isChecked();
    // Disabled pickers are stored as well, so a column chosen for one graph type is kept while
    // another type does not need it. A picker with no current entry leaves its column alone.
    for (int i = 0; i < 3; ++i) {
        int column = data.column(i);
        if (storeComboData(columns[i], column))
            data.setColumn(i, column);
    }
}

// Lets the user pick another type for this data set alone. Cancelling leaves the record and the
// form as they were.
void ZrSPageDataSet::graphType()
{
    if (!options)
        return;
    ZrSGraphSelectDlg dialog(this);
    dialog.wholeGraphTypesEnabled = false;
    // The buttons are refreshed once after the flag is changed and again after the current type is
    // preselected.
    dialog.updateButtons();
    dialog.setAsDefaultButton()->setEnabled(false);
    dialog.selectedType = options->dataSets[dataSet].graphType;
    dialog.updateButtons();
    if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted)
        return;
    // The type must be in the record before update() runs. Storing does not touch it, so it
    // survives, and other unsaved edits on the page are stored along with it. The reload then
    // shows the new icon and enables the columns the new type needs: going from one column to two
    // enables the second picker.
    options->dataSets[dataSet].graphType = dialog.selectedType;
    update();
}
