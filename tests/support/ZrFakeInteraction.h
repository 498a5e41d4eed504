#pragma once

#include "ZrInteraction.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>

/// Scripted stand-in for the dialog seam: answers from queues, records
/// every request. With an empty queue a message is answered by its default
/// button (or the first of its buttons) and a colour request is cancelled.
class ZrFakeInteraction : public ZrInteraction
{
public:
    struct Message
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };

    QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
        const QString &title, const QString &text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton) override;
    QColor chooseColor(QWidget *parent, const QColor &initial, const QString &title) override;
    void beep() override;
    /// Answers from fileAnswers (empty, as cancelled, when none is left).
    QString chooseOpenFile(QWidget *parent, const QString &title, const QString &filter,
        const QString &folder = QString()) override;
    /// Answers from fileAnswers too; records in fileRequests and fileFolders.
    QString chooseSaveFile(QWidget *parent, const QString &title, const QString &folder,
        const QString &filter, const QString &selectedFilter) override;
    /// Runs the next printAnswers entry on the printer (rejected when none
    /// is left).
    bool runPrintDialog(
        QWidget *parent, QPrinter *printer, const QString &title, int pageCount) override;
    /// Runs the next dialogAnswers entry on the dialog (rejected when none
    /// is left) and records the dialog's title.
    int runDialog(QDialog *dialog) override;
    /// Picks the action whose text (without "&") is the next menuAnswers
    /// entry (dismissed when none is left or none matches), triggers it as
    /// the real menu does, and records the menu's action texts, joined by
    /// "|".
    QAction *runMenu(QMenu *menu, const QPoint &globalPos) override;
    /// Records the address; nothing is opened.
    void openUrl(const QUrl &url) override;
    /// Records the path; no file manager is started.
    void showInFileManager(QWidget *parent, const QString &path) override;

    /// The fake that the test application installed.
    static ZrFakeInteraction &active();
    /// Forgets the queues and the records.
    void reset();

    QList<QMessageBox::StandardButton> answers;
    QList<QColor> colourAnswers;
    QList<Message> messages;
    QList<QColor> colourRequests;
    QStringList fileAnswers;
    /// Title and filter of each file request.
    QStringList fileRequests;
    /// Starting folder of each file request.
    QStringList fileFolders;
    /// One scripted print dialog each: sets the printer up, answers accepted.
    QList<std::function<bool(QPrinter *)>> printAnswers;
    /// Title of each print dialog.
    QStringList printRequests;
    /// The page count each print dialog offered.
    QList<int> printPageCounts;
    QList<std::function<int(QDialog *)>> dialogAnswers;
    QStringList dialogRequests;
    QStringList menuAnswers;
    QStringList menuRequests;
    QList<QUrl> openedUrls;
    QStringList shownInFileManager;
    int beeps = 0;
};
