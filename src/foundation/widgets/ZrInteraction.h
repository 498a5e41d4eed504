#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QPrinter;
class QUrl;
class QWidget;

/// The one door through which code asks the user something modal or beeps.
/// Production code never calls QMessageBox, QColorDialog or
/// QApplication::beep directly; tests install a scripted replacement.
class ZrInteraction
{
public:
    virtual ~ZrInteraction() = default;

    /// A message box; returns the button pressed.
    virtual QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
        const QString &title, const QString &text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton);
    /// The colour dialog; returns an invalid colour when cancelled.
    virtual QColor chooseColor(QWidget *parent, const QColor &initial, const QString &title);
    virtual void beep();
    /// The open-file dialog, starting in folder (the working folder when
    /// empty); returns the chosen path, empty when cancelled.
    virtual QString chooseOpenFile(QWidget *parent, const QString &title, const QString &filter,
        const QString &folder = QString());
    /// The save-file dialog (it asks before replacing a file); returns the
    /// chosen path as typed, empty when cancelled.
    virtual QString chooseSaveFile(QWidget *parent, const QString &title, const QString &folder,
        const QString &filter, const QString &selectedFilter);
    /// The print dialog for printer over a document of pageCount pages
    /// (pages 1 to pageCount, the current page among them); true when
    /// accepted, with the printer's range and pages set as the user chose.
    virtual bool runPrintDialog(
        QWidget *parent, QPrinter *printer, const QString &title, int pageCount);
    /// Runs a modal dialog; returns its result (QDialog::Accepted or Rejected).
    virtual int runDialog(QDialog *dialog);
    /// Runs a popup menu at the global position; returns the action chosen,
    /// null when it was dismissed.
    virtual QAction *runMenu(QMenu *menu, const QPoint &globalPos);
    /// Hands the address to the desktop (browser, viewer of a local file).
    virtual void openUrl(const QUrl &url);
    /// Shows the file selected in the desktop's file manager.
    virtual void showInFileManager(QWidget *parent, const QString &path);

    /// The active instance (a process-wide default that shows real dialogs).
    static ZrInteraction &instance();
    /// Replaces the active instance; null restores the default. Not owned.
    static void setInstance(ZrInteraction *replacement);

    // Shorthands over instance().
    static QMessageBox::StandardButton information(
        QWidget *parent, const QString &title, const QString &text);
    static QMessageBox::StandardButton warning(
        QWidget *parent, const QString &title, const QString &text);
    static QMessageBox::StandardButton question(QWidget *parent, const QString &title,
        const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
};
