#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QPushButton;
class QSlider;
class ZrEdgeData;
class ZrLineMidCombo;

/// The group "Edge " of the dialogs that edit one side's arrow head:
/// "midArrow", the "Size" slider "midSize" and "reverseDirection".
struct ZrEdgeStyleGroup
{
    /// The group box, its object name and that of the "Size" label.
    QGroupBox *build(QWidget *parent, const char *boxName, const char *sizeLabelName);
    void load(const ZrEdgeData &edge);
    /// A picker with no current item keeps the style.
    void store(ZrEdgeData &edge) const;

    ZrLineMidCombo *midArrow = nullptr;
    QSlider *midSize = nullptr;
    QCheckBox *reverseDirection = nullptr;
};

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

    ZrEdgeStyleGroup edgeStyle;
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
