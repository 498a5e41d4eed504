/*
 * Shows two buttons that act on the settings file, each after an Ok/Cancel question. The
 * constructor merely keeps the path; the file is touched when a button is clicked and confirmed. A
 * reset deletes the file and announces this by a signal, while editing passes the file to the
 * desktop.
 */
#include "ZrResetPreferencesPage.h"

#include "ZrInteraction.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The starting size in pixels; the layout may still enlarge the page.
constexpr int pageWidth = 183;
constexpr int pageHeight = 122;
} // namespace

ZrResetPreferencesPage::ZrResetPreferencesPage(const QString &settingsFile, QWidget *parent)
    : ZrPropertiesPage(parent), settingsFile(settingsFile)
{
    setWindowTitle(tr("ZrResetPreferencesPage"));
    resize(pageWidth, pageHeight);
    label = new QLabel(tr("Reset All Options"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resetButton = new QPushButton(tr("Reset"), this);
    resetButton->setObjectName(QStringLiteral("reset"));
    editConfigButton = new QPushButton(tr("Edit Configuration File"), this);
    editConfigButton->setObjectName(QStringLiteral("editConfig"));

    auto *layout = new QVBoxLayout(this);
    auto *resetRow = new QHBoxLayout;
    resetRow->addWidget(label);
    resetRow->addWidget(resetButton);
    layout->addLayout(resetRow);
    // The expanding spacer takes up spare height and so keeps the edit button at the bottom, away
    // from the reset row.
    layout->addItem(new QSpacerItem(20, 41, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addWidget(editConfigButton);

    connect(resetButton, &QPushButton::clicked, this, &ZrResetPreferencesPage::reset);
    connect(editConfigButton, &QPushButton::clicked, this, &ZrResetPreferencesPage::editConfig);
}

void ZrResetPreferencesPage::reset()
{
    if (ZrInteraction::question(this, tr("Reset"), tr("Reset All Options to Factory Defaults"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
        != QMessageBox::Ok)
        return;
    // A failure to delete is not reported. A store made after this reads
    // the file again (it changed), so it gets the built-in defaults.
    QFile::remove(settingsFile);
    // Sent after each confirmed reset, also when there was no file to delete.
    emit optionsReset();
}

void ZrResetPreferencesPage::editConfig()
{
    if (ZrInteraction::question(this, tr("Edit"),
            tr("You should only edit the configuration file if requested by Ostrel Software"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
        != QMessageBox::Ok)
        return;
    // After a reset the file may not exist. In that case, or if the path is a directory, nothing
    // is opened.
    if (QFileInfo(settingsFile).isFile())
        ZrInteraction::instance().openUrl(QUrl::fromLocalFile(settingsFile));
}
