/*
 * Answers dialogs, menus and file requests from queues that a test fills beforehand, and logs what
 * was asked for. A request is logged before its scripted answer runs or its action is triggered,
 * and the answer is taken from the front of its queue, so the order of filling is the order of
 * use. Open and save requests share one queue. State lasts in the installed instance until reset
 * is called.
 */
#include "ZrFakeInteraction.h"

#include <QAction>
#include <QMenu>

#include <QDialog>

QMessageBox::StandardButton ZrFakeInteraction::message(QWidget *, QMessageBox::Icon icon,
    const QString &title, const QString &text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton)
{
    messages.append({icon, title, text, buttons});
    if (!answers.isEmpty())
        return answers.takeFirst();
    if (defaultButton != QMessageBox::NoButton)
        return defaultButton;
    // Tries the buttons from the lowest bit up, so Ok | Cancel gives Ok. Shifting the top bit out
    // of the unsigned value makes it 0 and ends the loop; with no buttons set, NoButton is
    // returned.
    for (unsigned bit = 1; bit != 0; bit <<= 1) {
        if (buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
            return static_cast<QMessageBox::StandardButton>(bit);
    }
    return QMessageBox::NoButton;
}

QColor ZrFakeInteraction::chooseColor(QWidget *, const QColor &initial, const QString &)
{
    colourRequests.append(initial);
    // An invalid QColor stands for a cancelled choice.
    return colourAnswers.isEmpty() ? QColor() : colourAnswers.takeFirst();
}

void ZrFakeInteraction::beep()
{
    ++beeps;
}

QString ZrFakeInteraction::chooseOpenFile(
    QWidget *, const QString &title, const QString &filter, const QString &folder)
{
    fileRequests.append(title + QLatin1Char('|') + filter);
    fileFolders.append(folder);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString ZrFakeInteraction::chooseSaveFile(
    QWidget *, const QString &title, const QString &folder, const QString &filter, const QString &)
{
    fileRequests.append(title + QLatin1Char('|') + filter);
    fileFolders.append(folder);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

bool ZrFakeInteraction::runPrintDialog(
    QWidget *, QPrinter *printer, const QString &title, int pageCount)
{
    printRequests.append(title);
    printPageCounts.append(pageCount);
    // The emptiness test must come first, as takeFirst needs an entry. The callback's own result
    // is the dialog's result.
    return !printAnswers.isEmpty() && printAnswers.takeFirst()(printer);
}

ZrFakeInteraction &ZrFakeInteraction::active()
{
    // The cast is unchecked: a ZrFakeInteraction must already be installed as the instance.
    return static_cast<ZrFakeInteraction &>(ZrInteraction::instance());
}

void ZrFakeInteraction::reset()
{
    answers.clear();
    colourAnswers.clear();
    messages.clear();
    colourRequests.clear();
    fileAnswers.clear();
    fileRequests.clear();
    fileFolders.clear();
    printAnswers.clear();
    printRequests.clear();
    printPageCounts.clear();
    dialogAnswers.clear();
    dialogRequests.clear();
    menuAnswers.clear();
    menuRequests.clear();
    openedUrls.clear();
    shownInFileManager.clear();
    beeps = 0;
}

int ZrFakeInteraction::runDialog(QDialog *dialog)
{
    dialogRequests.append(dialog->windowTitle());
    // The entry leaves the queue before it runs, so a callback that opens another dialog gets the
    // next entry, not itself again.
    return dialogAnswers.isEmpty() ? int(QDialog::Rejected) : dialogAnswers.takeFirst()(dialog);
}

QAction *ZrFakeInteraction::runMenu(QMenu *menu, const QPoint &)
{
    QStringList texts;
    const QString answer = menuAnswers.isEmpty() ? QString() : menuAnswers.takeFirst();
    QAction *chosen = nullptr;
    for (QAction *action : menu->actions()) {
        // Strips the mnemonic marker from a copy, so "&Copy" is matched and logged as "Copy" while
        // the action keeps its text.
        const QString text = action->text().remove(QLatin1Char('&'));
        texts << text;
        // The first of several equal texts wins. An empty answer is ruled out because a
        // separator's text is empty too. Submenus are not searched.
        if (!chosen && !answer.isEmpty() && text == answer)
            chosen = action;
    }
    // Logged before the trigger, so a menu opened by the chosen action is listed after this one.
    menuRequests << texts.join(QLatin1Char('|'));
    // As the menu's own run does.
    if (chosen)
        chosen->trigger();
    return chosen;
}

void ZrFakeInteraction::openUrl(const QUrl &url)
{
    openedUrls.append(url);
}

void ZrFakeInteraction::showInFileManager(QWidget *, const QString &path)
{
    shownInFileManager.append(path);
}
