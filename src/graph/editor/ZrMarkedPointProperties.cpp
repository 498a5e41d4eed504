/*
 * Edits the look of one marked point through a form tied to the point index that was selected when
 * the dialog was made. The constructor builds the widgets, fills them from the point and then
 * connects the buttons; the point stays untouched until accept copies the form back. The default
 * button sends the same form values to the graph's default look and the saved settings instead.
 * Both paths go through readForm, and the point is looked up by index at each use, so accept just
 * closes when there is none.
 */
#include "ZrMarkedPointProperties.h"

#include "ZrColorButton.h"
#include "ZrGraphWidget.h"
#include "ZrInteraction.h"
#include "ZrMarkedPoint.h"
#include "ZrOverlayDialogParts.h"
#include "ZrPointStyleCombo.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

// The selection is taken once, so selecting another point later does not redirect the dialog.
// buildForm has to run first, because the range, the filling and the connections all use the
// widgets it creates.
ZrMarkedPointProperties::ZrMarkedPointProperties(ZrGraphWidget *graph, QWidget *parent)
    : QDialog(parent), graph(graph), pointIndex(graph ? graph->selectedMarkedPoint : -1)
{
    buildForm();
    PointSize->setRange(smallestSize, largestSize);
    updateWidgets();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ZrMarkedPointProperties::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ZrMarkedPointProperties::reject);
    connect(setAsDefault, &QPushButton::clicked, this, &ZrMarkedPointProperties::storeAsDefault);
}

void ZrMarkedPointProperties::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZrMarkedPointProperties"));
    resize(231, 101);
    setWindowTitle(tr("Marked Point Properties"));

    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(2);
    horizontalLayout->setContentsMargins(4, 4, 4, 4);
    verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(2);
    gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(6);
    gridLayout->setVerticalSpacing(2);
    label_7 = new QLabel(tr("Point Style"), this);
    label_7->setObjectName(QStringLiteral("label_7"));
    label_7->setAlignment(Qt::AlignCenter);
    label_8 = new QLabel(tr("Size"), this);
    label_8->setObjectName(QStringLiteral("label_8"));
    label_8->setAlignment(Qt::AlignCenter);
    PointStyle = new ZrPointStyleCombo(this);
    PointStyle->setObjectName(QStringLiteral("PointStyle"));
    PointSize = new QSlider(Qt::Horizontal, this);
    PointSize->setObjectName(QStringLiteral("PointSize"));
    gridLayout->addWidget(label_7, 0, 0);
    gridLayout->addWidget(label_8, 0, 1);
    gridLayout->addWidget(PointStyle, 1, 0);
    gridLayout->addWidget(PointSize, 1, 1);
    verticalLayout->addLayout(gridLayout);
    PointColor = new ZrColorButton(this);
    PointColor->setObjectName(QStringLiteral("PointColor"));
    PointColor->setText(QString());
    verticalLayout->addWidget(PointColor);
    // The expanding spacer takes the spare height, which keeps the check box at the bottom of the
    // column.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    showConstructionLines = new QCheckBox(tr("Show Construction Lines"), this);
    showConstructionLines->setObjectName(QStringLiteral("showConstructionLines"));
    verticalLayout->addWidget(showConstructionLines);
    horizontalLayout->addLayout(verticalLayout);

    // This call supplies setAsDefault and buttonBox; the constructor connects both, so it must
    // happen within buildForm.
    verticalLayout_2 = ZrOverlayDialogParts::defaultAndOkColumn(this, setAsDefault, buttonBox);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(2);
    horizontalLayout->addLayout(verticalLayout_2);
}

// The index is checked against the current count at each call: index 2 in a list that has shrunk
// to 2 points gives null, not a stale pointer.
ZrMarkedPoint *ZrMarkedPointProperties::point() const
{
    if (!graph || pointIndex < 0 || pointIndex >= graph->markedPoints.count())
        return nullptr;
    return graph->markedPoints.item(pointIndex);
}

void ZrMarkedPointProperties::updateWidgets()
{
    if (!graph)
        return;
    const ZrMarkedPoint *edited = point();
    const ZrOptionMarkedPoint &look = edited ? edited->options : graph->options.markedPoint;
    // A style the combo does not hold gives index -1, so no item is current and readForm later
    // leaves that style as it was.
    PointStyle->setCurrentIndex(PointStyle->findData(look.style, Qt::UserRole, Qt::MatchExactly));
    // The slider bounds the value to its range: a stored size of 40 shows as 30, and accept then
    // writes 30.
    PointSize->setValue(look.size);
    PointColor->setColor(look.colour);
    showConstructionLines->setChecked(look.showConstruction);
}

void ZrMarkedPointProperties::readForm(ZrOptionMarkedPoint &look) const
{
    look.colour = PointColor->color;
    // Without a current item currentData() is invalid and toInt() would give 0, overwriting the
    // style.
    if (PointStyle->currentIndex() >= 0)
        look.style = PointStyle->currentData().toInt();
    look.size = PointSize->value();
    look.showConstruction = showConstructionLines->isChecked();
}

void ZrMarkedPointProperties::updateOptions()
{
    if (ZrMarkedPoint *edited = point())
        readForm(edited->options);
}

// The options are written before the dialog closes, so the caller finds the new look when its run
// returns.
void ZrMarkedPointProperties::accept()
{
    updateOptions();
    QDialog::accept();
}

// Takes effect at once, so a later Cancel does not take it back.
void ZrMarkedPointProperties::storeAsDefault()
{
    if (!graph)
        return;
    readForm(graph->options.markedPoint);
    // The group must equal the "ZrG" prefix plus "-MarkedPoint" that ZrOptionGraph4::readSettings
    // uses, or newly built options would not find the look.
    graph->options.markedPoint.writeSettings(QStringLiteral("ZrG-MarkedPoint"));
    ZrInteraction::instance().beep();
}
