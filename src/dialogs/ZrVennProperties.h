#pragma once

#include "ZrFigureProperties.h"

#include <QVector>

class QCheckBox;
class QFrame;
class QLineEdit;
class ZrFigVennBase;
class ZrFigVenn2;
class ZrFigVenn3;
class ZrVennRecord;

/// The Venn diagrams' dialogs, one design: a picture of the diagram with a
/// text field on every region and label and a shading box on every region,
/// and the font row of the texts. "Set As Default" writes "Venn" "Font"
/// and "FontColor", which both diagrams read.
class ZrVennProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    /// A field or box of the picture: its name, its place in `vennBox` and
    /// the record's index of its text or flag.
    struct Place
    {
        const char *name;
        int left;
        int top;
        int index;
    };
    struct Design
    {
        /// The translation context of the kind's texts.
        const char *context;
        int typeCode;
        QSize size;
        QSize box;
        /// The frame widened above and below by this part of its height.
        double widening;
        QVector<Place> texts;
        QVector<Place> flags;
    };
    /// The two-set and three-set designs.
    static const Design &twoSets();
    static const Design &threeSets();

    /// Texts, flags and the font row into the record (the defaults apart).
    void storeInto(ZrVennRecord &record) const;
    /// The diagram's corners on the area (pixels): top left, top right,
    /// bottom right, bottom left.
    static QVector<QPointF> previewCorners(const Design &design, const QRectF &area);
    /// A temporary diagram of the dialog's values, its texts blanked, drawn
    /// on the area with its own registry, which is freed afterwards.
    void paintPreview(QPainter *painter, const QRect &area) const;

    const Design &design;
    QFrame *frame = nullptr;
    QWidget *vennBox = nullptr;
    /// In the design's order.
    QVector<QLineEdit *> texts;
    QVector<QCheckBox *> flags;
    ZrDialogFontRow fontRow;

protected:
    ZrVennProperties(const Design &kind, const QString &title, QWidget *parent);
    /// Fields from the record; null does nothing.
    void loadRecord(const ZrVennRecord *record);
    /// `storeInto`, then "Venn" when flagged; null does nothing.
    void applyRecord(ZrVennRecord *record);
    void paintEvent(QPaintEvent *event) override;
};

/// "Two Circle Venn Diagram Properties".
class ZrVenn2Properties : public ZrVennProperties
{
    Q_OBJECT

public:
    explicit ZrVenn2Properties(QWidget *parent = nullptr);
    void loadFigure(ZrFigVenn2 *figure);
    void applyToFigure(ZrFigVenn2 *figure);
};

/// "Three Circle Venn Diagram Properties".
class ZrVenn3Properties : public ZrVennProperties
{
    Q_OBJECT

public:
    explicit ZrVenn3Properties(QWidget *parent = nullptr);
    void loadFigure(ZrFigVenn3 *figure);
    void applyToFigure(ZrFigVenn3 *figure);
};
