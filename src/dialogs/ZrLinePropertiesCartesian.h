#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

/// The entry of a line's end point as two values under captions the caller
/// sets (x and y, or length and angle).
class ZrLinePropertiesCartesian : public QDialog
{
    Q_OBJECT

public:
    explicit ZrLinePropertiesCartesian(QWidget *parent = nullptr);

    void setFields(const QString &firstCaption, const QString &firstText,
        const QString &secondCaption, const QString &secondText);

    /// Shows the entry through the dialog seam; on acceptance the two texts
    /// as typed replace first and second.
    static bool editEndPoint(
        const QString &firstCaption, const QString &secondCaption, QString *first, QString *second);

    QLabel *label = nullptr;
    QLineEdit *param1 = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *param2 = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};
