/*
 * Decides which functions an overlay may attach to, and builds two groups of controls that dialogs
 * place in their own layouts. The builders create the controls, give them object names and hand
 * them back through reference parameters, so the caller's pointers are set once the call returns.
 */
#include "ZrOverlayDialogParts.h"

#include "ZrColorButton.h"
#include "ZrFunction5.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

bool ZrOverlayDialogParts::listsFunction(const ZrFunction5 &function)
{
    // One failing test is enough to refuse: a recognised function whose text is empty, for
    // example, is not listed.
    const ZrFunctionComponents &c = function.components;
    return c.recognised && !c.unsupported && !c.isValidWithFlag8() && !c.isValidWithFlag9()
        && !function.options.text.isEmpty() && !function.isBoundary;
}

QGroupBox *ZrOverlayDialogParts::penGroup(
    QWidget *parent, ZrLineStyleCombo *&style, ZrLineWidthCombo *&width, ZrColorButton *&color)
{
    auto *group = new QGroupBox(QObject::tr("Pen"), parent);
    group->setObjectName(QStringLiteral("groupBox_2"));
    // Constructing the layout with the group as parent installs it there, so the group lays out
    // the three controls added below.
    auto *row = new QHBoxLayout(group);
    row->setContentsMargins(4, 4, 4, 4);
    style = new ZrLineStyleCombo(group);
    style->setObjectName(QStringLiteral("penStyle"));
    width = new ZrLineWidthCombo(group);
    width->setObjectName(QStringLiteral("penWidth"));
    width->setEditable(true);
    color = new ZrColorButton(group);
    color->setObjectName(QStringLiteral("penColor"));
    color->setText(QString());
    row->addWidget(style);
    row->addWidget(width);
    row->addWidget(color);
    return group;
}

QVBoxLayout *ZrOverlayDialogParts::defaultAndOkColumn(
    QDialog *dialog, QPushButton *&setAsDefault, QDialogButtonBox *&buttonBox)
{
    // The column starts without a parent, so the caller has to add it to a layout or set it on a
    // widget, which then owns it. The two widgets already belong to the dialog.
    auto *column = new QVBoxLayout;
    setAsDefault = new QPushButton(QObject::tr("Set As Default"), dialog);
    setAsDefault->setObjectName(QStringLiteral("setAsDefault"));
    column->addWidget(setAsDefault);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttonBox = new QDialogButtonBox(Qt::Vertical, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    column->addWidget(buttonBox);
    return column;
}
