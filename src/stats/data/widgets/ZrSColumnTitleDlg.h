/*
 * Wraps a one-line title editor whose text callers read through title() or reach through
 * lineEdit(), which the dialog owns.
 */
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;

/// Asks for a column's title.
class ZrSColumnTitleDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ZrSColumnTitleDlg(const QString &title, QWidget *parent = nullptr);

    QString title() const;
    QLineEdit *lineEdit() const { return edit; }

private:
    QLineEdit *edit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};
