/*
 * Builds the about box in code and runs it modally on request. The constructor creates the three
 * widgets as children of the dialog, then nests two columns and a button row in one outer layout.
 * ZrAboutBox::about is the entry from the shell and hands a temporary dialog to ZrInteraction.
 */
#include "ZrAboutDialog.h"

#include "ZrEnvironment.h"
#include "ZrGlobals.h"
#include "ZrInteraction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr int iconSide = 32;
constexpr int iconLabelMaxSide = 48;
constexpr int productPointSize = 17;
} // namespace

/// The product's green, grey when disabled (title labels of the shell).
void applyProductColours(QLabel *label)
{
    // Starting from the label's own palette keeps its other roles. Inactive is set as well, so the
    // title stays green when the window loses focus.
    QPalette palette = label->palette();
    const QColor green(20, 132, 3);
    palette.setColor(QPalette::Active, QPalette::WindowText, green);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, green);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    label->setPalette(palette);
}

ZrAboutDialog::ZrAboutDialog(QWidget *parent, const QString &iconPath) : QDialog(parent)
{
    icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setMinimumSize(iconSide, iconSide);
    icon->setMaximumSize(iconLabelMaxSide, iconLabelMaxSide);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QPixmap picture(iconPath);
    // Aspect ratio is kept, so a 64 x 48 picture becomes 32 x 24.
    if (!picture.isNull())
        icon->setPixmap(
            picture.scaled(iconSide, iconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    product = new QLabel(this);
    product->setObjectName(QStringLiteral("product"));
    QFont font(QStringLiteral("Arial"), productPointSize);
    font.setBold(true);
    product->setFont(font);
    applyProductColours(product);
    product->setText(QStringLiteral("%1 - V%2").arg(gProductName, applicationVersionText()));

    ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *iconColumn = new QVBoxLayout;
    iconColumn->addWidget(icon);
    iconColumn->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonRow->addWidget(ok);
    auto *textColumn = new QVBoxLayout;
    textColumn->addWidget(product);
    textColumn->addLayout(buttonRow);
    // Only the outer layout is given the dialog; addLayout hands it ownership of the inner ones.
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(iconColumn);
    layout->addLayout(textColumn);

    const QString version = applicationVersionText();
    // The title shows the part before the first dot: "5.2" gives "5". Without a dot, indexOf
    // returns -1 and left returns the whole text.
    setWindowTitle(
        gProductName + QLatin1Char(' ') + version.left(version.indexOf(QLatin1Char('.'))));
}

void ZrAboutBox::about()
{
    // The dialog lives on the stack, so it is gone once runDialog returns.
    ZrAboutDialog dialog(nullptr);
    ZrInteraction::instance().runDialog(&dialog);
}
