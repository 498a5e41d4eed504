#pragma once

#include <QDialog>

class QCheckBox;
class QColor;
class QDialogButtonBox;
class QFont;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QString;
class ZrColorButton;
class ZrFontSizeCombo;
class ZrStatData3;

/// Edits one of a statistics graph's five titles (graph, x and y axis
/// middle and end) by its plane part code; OK writes into the document.
class ZrSGraphTitleDlg : public QDialog
{
    Q_OBJECT

public:
    ZrSGraphTitleDlg(ZrStatData3 *document, int part, QWidget *parent = nullptr);

    /// Whether the part code names a title.
    bool isBound() const { return text != nullptr; }

public slots:
    /// Writes the controls into the bound title. A size that does not
    /// read as a positive number of points below 10^11 keeps the size.
    void accept() override;

private:
    void bind(QString *boundText, bool *boundEquation, QFont *boundFont, QColor *boundColour);

    QLineEdit *title = nullptr;
    QCheckBox *titleEqn = nullptr;
    QFontComboBox *titleFontName = nullptr;
    ZrFontSizeCombo *titleFontSize = nullptr;
    QPushButton *titleBold = nullptr;
    QPushButton *titleItalic = nullptr;
    ZrColorButton *titleColor = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    ZrStatData3 *document = nullptr;
    int part = 0;
    QString *text = nullptr;
    QFont *font = nullptr;
    QColor *colour = nullptr;
    bool *equation = nullptr;
};
