#pragma once

#include <QDialog>

#include <functional>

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

    /// Which of the two texts does not read: 1 or 2, 0 when both do.
    using Check = std::function<int(const QString &first, const QString &second)>;

    void setFields(const QString &firstCaption, const QString &firstText,
        const QString &secondCaption, const QString &secondText);

    /// Shows the entry through the dialog seam; on acceptance the two texts
    /// as typed replace first and second. OK closes it only when check
    /// (when given) finds both texts readable.
    static bool editEndPoint(const QString &firstCaption, const QString &secondCaption,
        QString *first, QString *second, const Check &check = {});

    /// Closes only when `check` passes; else says which value does not read,
    /// under the fields, and puts the focus on it.
    void accept() override;

    Check check;

    QLabel *label = nullptr;
    QLineEdit *param1 = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *param2 = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    /// The reason OK was refused; hidden otherwise.
    QLabel *problem = nullptr;
};
