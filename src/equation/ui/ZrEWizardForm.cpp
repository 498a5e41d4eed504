/*
 * Supplies the layouts, fields, labels and spacers from which the insertion wizards build their
 * dialogs, and paints the equation preview behind a form. The builders return objects that belong
 * to a Qt parent, except the spacers, which the caller has to add to a layout. paintPreview works
 * in two passes: it measures the text at the standard size, then scales the font and paints.
 */
#include "ZrEWizardForm.h"

#include "ZrEquationEngine.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
/// Share of the preview box that the symbol fills.
constexpr double previewFill = 0.9;
/// Room a title bar takes besides its title (icon, buttons, margins), in
/// pixels at 96 dots per inch.
constexpr int titleBarReserve = 160;
constexpr double referenceDpi = 96.0;
} // namespace

QVBoxLayout *ZrEWizardForm::outerLayout(QDialog *dialog)
{
    auto *outer = new QVBoxLayout(dialog);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    return outer;
}

QDialogButtonBox *ZrEWizardForm::addButtonBox(QDialog *dialog, QVBoxLayout *outer)
{
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttonBox);
    // accept is virtual, so a dialog that overrides it gets its own version called by OK; the
    // scientific notation wizard runs its checks that way.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    return buttonBox;
}

QLineEdit *ZrEWizardForm::field(QWidget *parent, const char *name, int maxWidth)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (maxWidth > 0)
        edit->setMaximumWidth(maxWidth);
    return edit;
}

QLabel *ZrEWizardForm::symbol(QWidget *parent, const char *name, const QString &text, int pointSize)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    return label;
}

// The spacer has no owner until it is added to a layout, which then deletes it. The same holds for
// horizontalSpacer.
QSpacerItem *ZrEWizardForm::verticalSpacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

QSpacerItem *ZrEWizardForm::horizontalSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

void ZrEWizardForm::fitTitle(QDialog *dialog)
{
    if (!dialog)
        return;
    // Title bars set their titles in a bold system font; measured bold, the
    // estimate errs on the wide side.
    QFont font = QApplication::font(dialog);
    font.setBold(true);
    // At 144 dots per inch the scale is 1.5 and the reserve 240 pixels. Below 96 it stays at 1, so
    // the reserve does not drop under 160.
    const double dpiScale = std::max(1.0, dialog->logicalDpiX() / referenceDpi);
    const int needed = QFontMetrics(font).horizontalAdvance(dialog->windowTitle())
        + int(std::ceil(titleBarReserve * dpiScale));
    // Raises the minimum but does not lower a larger one, so the user cannot narrow the dialog
    // until its title is cut.
    if (dialog->minimumWidth() < needed)
        dialog->setMinimumWidth(needed);
    if (dialog->width() < needed)
        dialog->resize(needed, dialog->height());
}

QString ZrEWizardForm::translated(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

void ZrEWizardForm::paintPreview(QPainter *painter, const QRect &box, const QString &text)
{
    if (!painter || !painter->isActive())
        return;
    ZrEquationEngine engine;
    ZrEOptions options(ProfileStandard);
    engine.setText(text, options);
    const ZrEBox measured = engine.size(painter, options);
    // Also guards the divisions below against zero.
    if (measured.width <= 0 || measured.height <= 0)
        return;
    // The tighter direction decides. A text measured 50 by 20 in a box of 200 by 100 gives ratios
    // of 4 and 5, hence a factor of 0.9 * 4 = 3.6, and a 12 point font would become 43.2 points.
    const double factor = previewFill
        * std::min(double(box.width()) / measured.width, double(box.height()) / measured.height);
    const double pointSize = options.Font.pointSizeF() * factor;
    // An empty box gives a size of zero, and a font set in pixels reports -1 point; Qt accepts
    // neither as a point size.
    if (!std::isfinite(pointSize) || pointSize <= 0)
        return;
    options.Font.setPointSizeF(pointSize);
    // The text is handed over again with the enlarged font, as the first call was given the old
    // size.
    engine.setText(text, options);
    engine.hAnchor = 4; // centre
    engine.vAnchor = 128; // centre
    engine.paint(painter, box.x() + box.width() / 2, box.y() + box.height() / 2, options);
}
