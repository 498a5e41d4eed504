/*
 * Builds the arc dialog and carries its values to and from an arc figure. loadFigure reads the
 * arc's record for styles, sizes and closure, but its shape for the two angles. applyToFigure does
 * not write the record itself: it gathers the widgets into a ZrArcDialogValues, passes that to the
 * arc and then reads the record again for the defaults. The arrow head widgets and their transfer
 * are left to the arrows member.
 */
#include "ZrArcProperties.h"

#include "ZrFigArcBase.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPointStyleCombo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

ZrArcProperties::ZrArcProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    setupUi();
}

void ZrArcProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrArcProperties"));
    setWindowTitle(tr("Arc Properties"));
    resize(392, 302);
    auto *top = new QHBoxLayout(this);
    auto *content = new QVBoxLayout;

    arrows.build(this, "groupBox_2");
    content->addWidget(arrows.box);

    auto *lower = new QHBoxLayout;
    auto *explicitBox = new QGroupBox(tr("Explicit"), this);
    explicitBox->setObjectName(QStringLiteral("groupBox_3"));
    auto *explicitLayout = new QGridLayout(explicitBox);
    // The edit is taken as a reference to the pointer, so each call fills the member rotation or
    // centralAngle itself.
    const auto angleRow = [&](QLineEdit *&edit, const char *labelName, const char *name,
                              const QString &caption, int row) {
        auto *label = new QLabel(caption, explicitBox);
        label->setObjectName(QLatin1String(labelName));
        edit = new QLineEdit(explicitBox);
        edit->setObjectName(QLatin1String(name));
        // Angles of either sign to a hundredth of a degree.
        fitToText(edit, QStringLiteral("-359.99"));
        explicitLayout->addWidget(label, row, 0);
        explicitLayout->addWidget(edit, row, 1);
    };
    angleRow(rotation, "label_6", "rotation", tr("Rotation"), 0);
    angleRow(centralAngle, "label_7", "centralAngle", tr("Central Angle"), 1);
    lower->addWidget(explicitBox);

    auto *typeBox = new QGroupBox(tr("Type"), this);
    typeBox->setObjectName(QStringLiteral("groupBox_4"));
    auto *typeLayout = new QVBoxLayout(typeBox);
    const std::pair<const char *, QString> types[]
        = {{"arc", tr("Arc")}, {"sector", tr("Sector")}, {"segment", tr("Segment")}};
    // Buttons are appended in table order and later picked by their place in closeButtons, so the
    // table must follow closeType. Swapping two rows would change the closure that already stored
    // arcs show.
    for (const auto &[name, text] : types) {
        auto *button = new QRadioButton(text, typeBox);
        button->setObjectName(QLatin1String(name));
        typeLayout->addWidget(button);
        closeButtons.append(button);
    }
    lower->addWidget(typeBox);

    auto *centreBox = new QGroupBox(tr("Centre Mark"), this);
    centreBox->setObjectName(QStringLiteral("groupBox"));
    auto *centreLayout = new QVBoxLayout(centreBox);
    pointStyle = new ZrPointStyleCombo(centreBox);
    pointStyle->setObjectName(QStringLiteral("pointStyle"));
    pointStyle->addNoneItem();
    centreLayout->addWidget(pointStyle);
    centreLayout->addStretch();
    lower->addWidget(centreBox);
    content->addLayout(lower);

    top->addLayout(content, 1);
    top->addLayout(buildFrameColumn());
}

void ZrArcProperties::loadFigure(ZrFigArcBase *arc)
{
    const ZrEditDataArc *record = arc ? arc->arcData() : nullptr;
    if (!record)
        return;
    selectData(pointStyle, record->centreStyle);
    arrows.load(int(record->startArrow), int(record->midArrow), int(record->stopArrow),
        record->startSize, record->midSize, record->stopSize, record->midPos);
    // The span holds two angles in degrees: x is the rotation and y the central angle.
    const ZrVector span = arc->arcShape.degreeSpan();
    rotation->setText(formatPlainNumber(span.x, -1));
    centralAngle->setText(formatPlainNumber(span.y, -1));
    ZrAxesPageFields::checkNumbered(closeButtons, record->closeType);
}

void ZrArcProperties::applyToFigure(ZrFigArcBase *arc)
{
    const ZrEditDataArc *record = arc ? arc->arcData() : nullptr;
    if (!record)
        return;
    // The style and arrow fields start from the record because a picker without a current item
    // leaves its field alone; the arc then gets back the value it already had. The sizes need no
    // such start, since a slider has a value at any time.
    ZrArcDialogValues values;
    values.centreStyle = record->centreStyle;
    values.startArrow = record->startArrow;
    values.midArrow = record->midArrow;
    values.stopArrow = record->stopArrow;
    storeData(pointStyle, values.centreStyle);
    // The fraction that store computes ends in this local and is not passed on. The arc gets the
    // raw slider position instead, so a slider at 25 arrives as midSlider 25, not as 0.5.
    double midPos = 0;
    arrows.store(values.startArrow, values.midArrow, values.stopArrow, values.startSize,
        values.midSize, values.stopSize, midPos);
    values.midSlider = arrows.position->value();
    values.closeType = ZrAxesPageFields::checkedNumber(closeButtons, record->closeType);
    // An unreadable text arrives as the missing value, which `setSpan`
    // refuses.
    values.startDegrees = parseFractionText(rotation->text(), true);
    values.sweepDegrees = parseFractionText(centralAngle->text(), true);
    arc->applyDialog(values);
    // The defaults are read from the arc's record after applyDialog, not from the collected
    // values. centreSize is saved too, though no widget here edits it; the rotation and central
    // angle are not saved.
    writeDefaultsIfPressed(QStringLiteral("Arc"),
        {{QStringLiteral("Centre"), int(record->centreStyle)},
            {QStringLiteral("Size"), int(record->centreSize)},
            {QStringLiteral("Mid_Size"), int(record->midSize)},
            {QStringLiteral("Start_Size"), int(record->startSize)},
            {QStringLiteral("Stop_Size"), int(record->stopSize)},
            {QStringLiteral("Mid_Pos"), record->midPos},
            {QStringLiteral("Mid"), uint(record->midArrow)},
            {QStringLiteral("Start"), uint(record->startArrow)},
            {QStringLiteral("Stop"), uint(record->stopArrow)},
            {QStringLiteral("Close_Type"), int(record->closeType)}});
}
