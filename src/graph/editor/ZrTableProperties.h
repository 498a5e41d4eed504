#pragma once

#include "ZrTableOfValues.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QDialogButtonBox;
class QFontComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class ZrColorButton;
class ZrFontSizeCombo;
class ZrGraphWidget;
class ZrLineWidthCombo;

/// "Table of Values Properties": edits the graph's current table (style,
/// entries, decimals, shading, ruling pen, fonts) with a preview of the
/// style. Style and "Automatic" clicks reach the table at once, the rest on
/// OK; Cancel gives the table back as it was. Without a current table the
/// dialog edits a scratch table of its own (table()), which the caller may
/// add after acceptance.
class ZrTableProperties : public QDialog
{
    Q_OBJECT

public:
    /// Larger typed font sizes keep the font's size.
    static constexpr double largestFontPoints = 1000;

    ZrTableProperties(ZrGraphWidget *graph, QWidget *parent = nullptr);
    ~ZrTableProperties() override;

    /// The table edited: the graph's current one, or the scratch table.
    ZrTableOfValues *table() const;

    ZrGraphWidget *graph;
    /// The graph's current table when built; -1 for none.
    int tableIndex;

    QGroupBox *groupBox_5;
    QLabel *label;
    QRadioButton *line;
    QRadioButton *tee;
    QRadioButton *ladder;
    QRadioButton *grid;
    QLabel *label_2;
    QRadioButton *line_2;
    QRadioButton *tee_2;
    QRadioButton *ladder_2;
    QRadioButton *grid_2;
    QGroupBox *groupBox_6;
    QCheckBox *Automatic;
    QLineEdit *decimalPlace;
    QLabel *label_3;
    QLabel *label_4;
    QLabel *label_5;
    QLabel *label_6;
    QLineEdit *startFrom;
    QLineEdit *increment;
    QLineEdit *count;
    QFrame *frame;
    QGroupBox *groupBox_3;
    ZrColorButton *ShadeColor;
    QLabel *label_9;
    QSlider *ShadeOpacity;
    QGroupBox *groupBox_2;
    ZrLineWidthCombo *penWidth;
    ZrColorButton *penColor;
    QGroupBox *groupBox;
    QFontComboBox *FontName;
    ZrFontSizeCombo *FontSize;
    ZrColorButton *FontColor;
    QGroupBox *groupBox_4;
    QFontComboBox *FontName_2;
    ZrFontSizeCombo *FontSize_2;
    ZrColorButton *FontColor_2;
    QCheckBox *setColorFromFunction;
    QPushButton *setAsDefault;
    QDialogButtonBox *buttonBox;

public slots:
    /// Table to form.
    void updateWidgets();
    /// Form to table.
    void updateOptions();
    void accept() override;
    /// The table as it was when the dialog opened, then QDialog's reject.
    void reject() override;
    /// Form to table, table to form, repaint.
    void update();
    /// The look the form shows becomes the graph's default table look,
    /// written to the settings; the table is left alone. One beep.
    void storeAsDefault();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    /// The style buttons in style order.
    QVector<QRadioButton *> styleButtons() const;
    /// The look fields of the form onto a look.
    void storeLook(ZrOptionTableOfValues &look) const;

    /// Edited when the graph has no current table.
    std::unique_ptr<ZrTableOfValues> scratch;
    /// The table as it was, for Cancel.
    std::unique_ptr<ZrTableOfValues> original;
    /// The style preview's sample table.
    std::unique_ptr<ZrTableOfValues> preview;
    /// A family is taken only after the user picked one.
    bool headingFamilyChosen = false;
    bool entryFamilyChosen = false;
};
