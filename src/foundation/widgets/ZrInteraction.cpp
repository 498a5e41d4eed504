/*
 * Runs message boxes, pickers, menus, beeps and desktop hand-offs through virtual methods whose
 * base versions go straight to Qt. The static shorthands look up instance() on each call and use
 * its message(), so an object installed with setInstance() also receives them. The choice of
 * object is a single process-wide pointer.
 */
#include "ZrInteraction.h"

#include "ZrEnvironment.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

#include <algorithm>

namespace {
ZrInteraction defaultInteraction;
// Null makes instance() fall back to defaultInteraction. The object is borrowed, so whoever
// installs one must reset this with setInstance(nullptr) before destroying it.
ZrInteraction *activeInteraction = nullptr;
} // namespace

QMessageBox::StandardButton ZrInteraction::message(QWidget *parent, QMessageBox::Icon icon,
    const QString &title, const QString &text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QColor ZrInteraction::chooseColor(QWidget *parent, const QColor &initial, const QString &title)
{
    return QColorDialog::getColor(initial, parent, title);
}

void ZrInteraction::beep()
{
    QApplication::beep();
}

QString ZrInteraction::chooseOpenFile(
    QWidget *parent, const QString &title, const QString &filter, const QString &folder)
{
    // Qt takes the folder before the filter, the reverse of this method's parameters. Both are
    // strings, so a mix-up would still compile.
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString ZrInteraction::chooseSaveFile(QWidget *parent, const QString &title, const QString &folder,
    const QString &filter, const QString &selectedFilter)
{
    // Qt writes the filter the user ends on through this pointer, so it needs a writable copy. The
    // caller gets only the path and does not learn of a changed filter.
    QString selected = selectedFilter;
    return QFileDialog::getSaveFileName(parent, title, folder, filter, &selected);
}

bool ZrInteraction::runPrintDialog(
    QWidget *parent, QPrinter *printer, const QString &title, int pageCount)
{
    QPrintDialog dialog(printer, parent);
    dialog.setWindowTitle(title);
    // A count of 0 or less is raised to 1, which keeps the range from running backwards: 12 pages
    // give 1 to 12, and 0 pages give 1 to 1.
    dialog.setMinMax(1, std::max(pageCount, 1));
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

int ZrInteraction::runDialog(QDialog *dialog)
{
    return dialog->exec();
}

QAction *ZrInteraction::runMenu(QMenu *menu, const QPoint &globalPos)
{
    return menu->exec(globalPos);
}

void ZrInteraction::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

void ZrInteraction::showInFileManager(QWidget *parent, const QString &path)
{
    showInExplorer(parent, path);
}

ZrInteraction &ZrInteraction::instance()
{
    return activeInteraction ? *activeInteraction : defaultInteraction;
}

void ZrInteraction::setInstance(ZrInteraction *replacement)
{
    activeInteraction = replacement;
}

QMessageBox::StandardButton ZrInteraction::information(
    QWidget *parent, const QString &title, const QString &text)
{
    // OK is both the sole button and the default, so the Enter key dismisses the box.
    return instance().message(
        parent, QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton ZrInteraction::warning(
    QWidget *parent, const QString &title, const QString &text)
{
    return instance().message(
        parent, QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton ZrInteraction::question(QWidget *parent, const QString &title,
    const QString &text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton)
{
    return instance().message(parent, QMessageBox::Question, title, text, buttons, defaultButton);
}
