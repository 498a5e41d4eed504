/*
 * Builds the update dialog with neutral texts, which the caller then completes. setVersions fills
 * the version line, which is empty until then, and setMajorUpgrade replaces the title and message
 * for a new major version. The two download and change page addresses are plain fields read at the
 * click, so they must be set before the user can press a button.
 */
#include "ZrUpdateAvailableDlg.h"

#include "ZrAboutDialog.h"
#include "ZrGlobals.h"
#include "ZrInteraction.h"
#include "ZrVersionRecord.h"

#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int dialogWidth = 291;
constexpr int dialogHeight = 223;
constexpr int layoutSpacing = 6;
constexpr int layoutMargin = 11;
constexpr int titlePointSize = 21;
constexpr int buttonPointSize = 14;

// Pads to three digits, so 9 becomes "009" and 12 becomes "012"; a longer number is kept whole.
QString paddedMinor(int minor)
{
    return QStringLiteral("%1").arg(minor, 3, 10, QLatin1Char('0'));
}

QLabel *centredLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton *largeButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFont(QFont(QStringLiteral("Arial"), buttonPointSize));
    return button;
}
} // namespace

ZrUpdateAvailableDlg::ZrUpdateAvailableDlg(QWidget *parent) : QDialog(parent)
{
    resize(dialogWidth, dialogHeight);
    setWindowTitle(tr("Update Available"));

    titleLabel = centredLabel(tr("Update Available"), this);
    QFont titleFont(QStringLiteral("Arial"), titlePointSize);
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);
    applyProductColours(titleLabel);
    newVersionLabel = centredLabel(
        tr("A new version of %1 is available for download.").arg(gProductName), this);
    versionLabel = centredLabel(QString(), this);
    // Starts from the label's own font, so that its family and size stay and only the weight
    // changes.
    QFont bold = versionLabel->font();
    bold.setBold(true);
    versionLabel->setFont(bold);
    downloadButton = largeButton(tr("Download %1").arg(gProductName), this);
    whatsNewButton = largeButton(tr("What's New?"), this);
    closeFirstLabel = centredLabel(
        tr("Close %1 BEFORE installing downloaded updates.").arg(gProductName), this);
    okButton = new QPushButton(tr("OK"), this);

    // The outer layout supplies the margins, while the inner one holds the widgets.
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(layoutSpacing);
    outer->setContentsMargins(layoutMargin, layoutMargin, layoutMargin, layoutMargin);
    auto *inner = new QVBoxLayout;
    inner->setSpacing(layoutSpacing);
    inner->addWidget(titleLabel);
    inner->addWidget(newVersionLabel);
    inner->addWidget(versionLabel);
    // This spacer and the one above the OK button both expand, so spare height is shared between
    // them and the download group stays in the middle.
    inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    inner->addWidget(downloadButton);
    inner->addWidget(whatsNewButton);
    inner->addWidget(closeFirstLabel);
    inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    inner->addWidget(okButton);
    outer->addLayout(inner);

    // OK is the one button wired to close the dialog.
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(downloadButton, &QPushButton::clicked, this, &ZrUpdateAvailableDlg::download);
    connect(whatsNewButton, &QPushButton::clicked, this, &ZrUpdateAvailableDlg::whatsNew);
}

void ZrUpdateAvailableDlg::setVersions(int major, int minor)
{
    // Each arg() call fills the lowest placeholder left, so the order of the calls matters: the
    // running program's numbers first, then the new ones. With major 5 and minor 12 the line ends
    // in "5.012".
    versionLabel->setText(tr("Current Version %1.%2   -  New Version  %3.%4")
                              .arg(zrProgramMajorVersion)
                              .arg(paddedMinor(zrProgramMinorVersion))
                              .arg(major)
                              .arg(paddedMinor(minor)));
}

// Leaves the version line alone, so it can be called before or after setVersions.
void ZrUpdateAvailableDlg::setMajorUpgrade(int major)
{
    titleLabel->setText(tr("%1 %2 Available").arg(gProductName).arg(major));
    newVersionLabel->setText(tr("A new MAJOR version update is available for download"));
}

void ZrUpdateAvailableDlg::download()
{
    // Strict mode turns a malformed address into an invalid URL, where the default mode would try
    // to repair it.
    ZrInteraction::instance().openUrl(QUrl(downloadUrl, QUrl::StrictMode));
}

void ZrUpdateAvailableDlg::whatsNew()
{
    ZrInteraction::instance().openUrl(QUrl(whatsNewUrl, QUrl::StrictMode));
}
