#pragma once

#include "ZrAxesPageFields.h"
#include "ZrSOptionsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QVBoxLayout;
class ZrColorButton;
class ZrOptionStat3;
class ZrShadeStyleCombo;

// The pages of the graph options dialog that edit the options of one graph
// type. Each keeps a pointer to the live options record (not owned; null
// loads and stores nothing).

/// Bar and column graphs, plain and stacked: the width of the bars.
class ZrSPageBarColumnGraph : public ZrSOptionsPage
{
    Q_OBJECT

public:
    ZrSPageBarColumnGraph(ZrOptionStat3 *options, const QString &title, const QString &widthLabel,
        QWidget *parent = nullptr);

public slots:
    /// The ratio in hundredths, within the slider's 1 to 50.
    void updateWidgets() override;
    void updateData() override;

private:
    ZrOptionStat3 *options;
    QLabel *label = nullptr;
    QSlider *width = nullptr;
};

/// Box plots: outliers, the confidence interval and the centre statistics.
class ZrSPageBoxWhiskerGraph : public ZrSOptionsPage
{
    Q_OBJECT

public:
    explicit ZrSPageBoxWhiskerGraph(ZrOptionStat3 *options, QWidget *parent = nullptr);

public slots:
    void updateWidgets() override;
    void updateData() override;

private:
    ZrOptionStat3 *options;
    QCheckBox *showOutliers = nullptr;
    QCheckBox *differentiateOutliers = nullptr;
    QCheckBox *showConfidenceInterval = nullptr;
    ZrSRadioList statType;
};

/// The cumulative frequency graph: frequency scale, dots and arrow.
class ZrSPageCummFreq : public ZrSOptionsPage
{
    Q_OBJECT

public:
    explicit ZrSPageCummFreq(ZrOptionStat3 *options, QWidget *parent = nullptr);

public slots:
    void updateWidgets() override;
    void updateData() override;

private:
    ZrOptionStat3 *options;
    ZrSRadioList showFreq;
    QCheckBox *showDots = nullptr;
    QCheckBox *showArrow = nullptr;
};

/// The dot plot and link graphs, which have no options of their own.
class ZrSPageNoSpecificOptions : public ZrPropertiesPage
{
    Q_OBJECT

public:
    /// The options are not used.
    explicit ZrSPageNoSpecificOptions(ZrOptionStat3 *options, QWidget *parent = nullptr);

public slots:
    void update() override { }
    void updateWidgets() override { }
};

/// Where the classes of histograms and frequency polygons start, their
/// width and the frequency scale: the fields both pages share.
struct ZrSGroupingFields
{
    /// The start and width rows into the layout, then the frequency group.
    void build(QWidget *page, QVBoxLayout *layout, bool autoBoxRight);
    void load(const ZrOptionStat3 &options);
    void store(ZrOptionStat3 &options) const;

    QCheckBox *autoStart = nullptr;
    QLineEdit *start = nullptr;
    QComboBox *defaultWidth = nullptr;
    ZrSRadioList showFreq;
};

/// The frequency polygon: grouping and whether the polygon meets the axis.
class ZrSPageFreqPoly : public ZrSOptionsPage
{
    Q_OBJECT

public:
    explicit ZrSPageFreqPoly(ZrOptionStat3 *options, QWidget *parent = nullptr);

public slots:
    void updateWidgets() override;
    void updateData() override;

private:
    ZrOptionStat3 *options;
    ZrSGroupingFields grouping;
    QCheckBox *joinPoly = nullptr;
};

/// Histograms of every kind (and the stacked frequency polygon): grouping.
class ZrSPageHistogram : public ZrSOptionsPage
{
    Q_OBJECT

public:
    explicit ZrSPageHistogram(ZrOptionStat3 *options, QWidget *parent = nullptr);

public slots:
    void updateWidgets() override;
    void updateData() override;

private:
    ZrOptionStat3 *options;
    ZrSGroupingFields grouping;
};

/// Pie and divided bar graphs: colours, labels and the label font.
class ZrSPagePie : public ZrSOptionsPage
{
    Q_OBJECT

public:
    explicit ZrSPagePie(ZrOptionStat3 *options, QWidget *parent = nullptr);

public slots:
    void updateWidgets() override;
    void updateData() override;

private:
    ZrOptionStat3 *options;
    ZrSRadioList displayType;
    ZrSRadioList sectorShow;
    QCheckBox *angledText = nullptr;
    ZrFontRow font;
    ZrColorButton *color = nullptr;
};

/// The brush of one sector or rectangle of data set 0.
class ZrSPageSectorProperties : public ZrSOptionsPage
{
    Q_OBJECT

public:
    ZrSPageSectorProperties(ZrOptionStat3 *options, int item, QWidget *parent = nullptr);

public slots:
    void updateWidgets() override;
    /// A style picker with no current entry keeps the item's style.
    void updateData() override;

private:
    ZrOptionStat3 *options;
    int item;
    ZrShadeStyleCombo *brushStyle = nullptr;
    ZrColorButton *brushColor = nullptr;
    QSlider *brushOpacity = nullptr;
};

/// The stem-and-leaf plot: sorting, stems, marks and the font.
class ZrSPageStemLeaf : public ZrSOptionsPage
{
    Q_OBJECT

public:
    explicit ZrSPageStemLeaf(ZrOptionStat3 *options, QWidget *parent = nullptr);

public slots:
    void updateWidgets() override;
    /// A stem count that does not read as 1 to 100 keeps the stored one.
    void updateData() override;

private:
    ZrOptionStat3 *options;
    QCheckBox *sortLeft = nullptr;
    QCheckBox *sortRight = nullptr;
    QCheckBox *roundData = nullptr;
    QLineEdit *maxStems = nullptr;
    QCheckBox *allowSplit = nullptr;
    QLineEdit *highMark = nullptr;
    QLineEdit *lowMark = nullptr;
    QCheckBox *reverseStemOrder = nullptr;
    QCheckBox *addSpaces = nullptr;
    ZrFontRow font;
    ZrColorButton *color = nullptr;
};

/// The triangle graph: the grid pen and the corner descriptions.
class ZrSPageTriangleGraph : public ZrSOptionsPage
{
    Q_OBJECT

public:
    explicit ZrSPageTriangleGraph(ZrOptionStat3 *options, QWidget *parent = nullptr);

public slots:
    void updateWidgets() override;
    void updateData() override;

private:
    ZrOptionStat3 *options;
    ZrPenRow grid;
    QLineEdit *a = nullptr;
    QLineEdit *b = nullptr;
    QLineEdit *c = nullptr;
};
