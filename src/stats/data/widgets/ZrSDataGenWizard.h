#pragma once

#include "ZrPropertiesPage.h"

#include <QStringList>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QVBoxLayout;

/// Base of the random-data generator pages: each page hands back one
/// formula line built from its fields and the index of its target column.
class ZrSDataGenWizard : public ZrPropertiesPage
{
    Q_OBJECT

public:
    explicit ZrSDataGenWizard(QWidget *parent = nullptr);

    virtual QString getFormulaString() = 0;
    virtual int getColumn() = 0;
    /// Why the fields give no usable formula (the dialog then stays open
    /// and shows it); empty when they do. Here: a count of values that is
    /// not a whole number from 1 to the table's rows.
    virtual QString badFieldMessage();

    /// The line edit of an object name (null when the page has none).
    QLineEdit *field(const QString &name) const;
    QComboBox *combo(const QString &name) const;
    QSlider *slider(const QString &name) const;

protected:
    /// The common frame: title, group label, line, the grid of rows, line,
    /// description and a spacer. Rows go into grids added with addGrid.
    void buildFrame(const char *context, const char *title, const char *group);
    QGridLayout *addGrid();
    /// Ends the frame with the description.
    void finishFrame(const char *context, const char *description);
    QLineEdit *addField(QGridLayout *grid, const char *context, const char *label, const char *name,
        const char *defaultText);
    QComboBox *addCombo(
        QGridLayout *grid, const char *context, const char *label, const char *name);
    /// A combo of the letters A to Z; the column is current when 0 or more.
    QComboBox *addColumnCombo(
        QGridLayout *grid, const char *context, const char *label, const char *name, int column);
    QSlider *addSlider(QGridLayout *grid, const char *context, const char *label, const char *name);
    /// The field texts, as typed, in the order given.
    QStringList fieldTexts(const QStringList &names) const;
    /// The count field's text as the formula takes it: the number the
    /// check read, in the formula's own number form.
    QString countArgument(const QString &name) const;
    /// Why the typed count is refused, naming its field and the text;
    /// empty for a whole number from 1 to the table's rows.
    QString refusalOfCount(const QLineEdit *count) const;

    QVBoxLayout *frame = nullptr;
};
