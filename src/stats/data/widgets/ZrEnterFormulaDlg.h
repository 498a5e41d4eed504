#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPainter;

/// The column formula entry: "B =" and the formula, a typeset preview of
/// both, and whether the column becomes a formula column.
class ZrEnterFormulaDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ZrEnterFormulaDlg(QWidget *parent = nullptr);

    QLabel *columnLabel() const { return label; }
    QLineEdit *formula() const { return formulaEdit; }
    QCheckBox *formulaColumn() const { return formulaBox; }
    QWidget *equationWidget() const { return preview; }

    /// Paints the label and the formula centred on the preview area.
    void paintPreview(QPainter *painter);
    /// Asked with the formula on OK: a reason it cannot run, shown while the
    /// dialog stays open, or empty.
    void setRefusal(std::function<QString(const QString &)> check) { refusal = std::move(check); }

public slots:
    /// Repaints the dialog and with it the preview. Hides QWidget::update().
    void update();
    /// Closes unless the refusal check gives a reason.
    void accept() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *label = nullptr;
    QLineEdit *formulaEdit = nullptr;
    QWidget *preview = nullptr;
    QCheckBox *formulaBox = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    std::function<QString(const QString &)> refusal;
};
