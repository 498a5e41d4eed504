/*
 * Takes a column formula as text and redraws it as a typeset equation after each change. The label
 * and the entry are joined into one equation string, and the dialog paints it over the area of an
 * otherwise empty child widget. A text change reaches update(), which schedules a paint event, and
 * that event calls paintPreview(). OK passes through accept(), where an optional callback can
 * refuse the formula and keep the dialog open.
 */
#include "ZrEnterFormulaDlg.h"

#include "ZrEOptions.h"
#include "ZrEquationEngine.h"
#include "ZrInteraction.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int layoutSpacing = 6;
constexpr int layoutMargin = 11;
constexpr int previewMinimumHeight = 60;
/// Equation options of function entry and the formula preview.
constexpr int previewProfile = 5;
} // namespace

ZrEnterFormulaDlg::ZrEnterFormulaDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZrEnterFormulaDlg"));
    resize(321, 160);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(layoutSpacing);
    outer->setContentsMargins(layoutMargin, layoutMargin, layoutMargin, layoutMargin);
    auto *inner = new QVBoxLayout;
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(layoutSpacing);
    outer->addLayout(inner);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(layoutSpacing);
    label = new QLabel(tr("A = "), this);
    label->setObjectName(QStringLiteral("columnLabel"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label);
    formulaEdit = new QLineEdit(this);
    formulaEdit->setObjectName(QStringLiteral("formula"));
    row->addWidget(formulaEdit);
    inner->addLayout(row);
    // A plain widget that only reserves space in the layout. It draws nothing itself, so what the
    // dialog paints beneath it stays visible.
    preview = new QWidget(this);
    preview->setObjectName(QStringLiteral("equationwidget"));
    preview->setMinimumSize(0, previewMinimumHeight);
    inner->addWidget(preview);
    formulaBox = new QCheckBox(tr("Formula Column"), this);
    formulaBox->setObjectName(QStringLiteral("forumlaColumn"));
    inner->addWidget(formulaBox);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    inner->addWidget(buttonBox);
    setWindowTitle(tr("Column Formula"));

    // This names the class's own update(), which has a single form; QWidget::update() is
    // overloaded, so its address would be ambiguous here.
    connect(formulaEdit, &QLineEdit::textChanged, this, &ZrEnterFormulaDlg::update);
    // accept() is virtual, so this connection through QDialog still runs the override with its
    // refusal check.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ZrEnterFormulaDlg::update()
{
    QWidget::update();
}

void ZrEnterFormulaDlg::accept()
{
    // Without a check the reason is empty and OK accepts whatever was typed, even nothing.
    const QString problem = refusal ? refusal(formulaEdit->text()) : QString();
    if (!problem.isEmpty()) {
        ZrInteraction::warning(this, windowTitle(), problem);
        return;
    }
    QDialog::accept();
}

void ZrEnterFormulaDlg::paintPreview(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // The preview is a direct child of the dialog, so its geometry is already in the coordinates
    // of a painter opened on the dialog.
    const QRect target = preview->geometry();
    const ZrEOptions options(previewProfile);
    ZrEquationEngine engine;
    engine.setText(label->text() + formulaEdit->text(), options);
    engine.hAnchor = AnchorHCentre;
    engine.vAnchor = AnchorVCentre;
    const QPoint centre = target.center();
    engine.paint(painter, centre.x(), centre.y(), options);
}

void ZrEnterFormulaDlg::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    paintPreview(&painter);
}
