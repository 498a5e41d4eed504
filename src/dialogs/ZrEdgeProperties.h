#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QPushButton;
class QSlider;
class ZrEdgeData;
class ZrLineMidCombo;

/// The arrow head of one side of a polygon, quadrilateral, rectangle or
/// special triangle, and for polygons the button that adds a vertex on
/// the side or deletes the clicked one. It writes no settings.
class ZrEdgeProperties : public QDialog
{
    Q_OBJECT

public:
    explicit ZrEdgeProperties(QWidget *parent = nullptr);

    /// Null does nothing.
    void loadEdge(const ZrEdgeData *edge);
    /// A picker with no current item keeps the style; null does nothing.
    void applyToEdge(ZrEdgeData *edge) const;

    /// The vertex button asks for a new vertex; false: for a deletion.
    bool addMode = true;

    ZrLineMidCombo *midArrow = nullptr;
    QSlider *midSize = nullptr;
    QCheckBox *reverseDirection = nullptr;
    QPushButton *vertex = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

signals:
    void addVertex();
    void deleteVertex();

public slots:
    /// Emits by `addMode`, then rejects: the side's controls are not
    /// applied.
    void vertexPressed();

private:
    void setupUi();
};
