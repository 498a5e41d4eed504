#pragma once

#include "ZrConstantPanel.h"

#include "ZrConstantSet.h"

#include <QColor>
#include <QPointer>

#include <array>

class QLabel;
class ZrConstantRangeWidget;

class ZrConstantWidget;

/// The constants panel: a title, one row per visible constant of the bound
/// set and the range row underneath. It emits constantChanged() only once it
/// has been painted.
class ZrConstantController : public ZrConstantPanel
{
    Q_OBJECT

public:
    static constexpr int rowWidth = 169;
    static constexpr int rowHeight = 56;
    static constexpr int rangeHeight = 90;
    /// The rows' alternating backgrounds, the first visible row's first.
    static QColor rowBackground(int position);

    explicit ZrConstantController(QWidget *parent = nullptr);
    ~ZrConstantController() override;

    void setConstantSet(ZrConstantSet *set) override;
    void arrangeRows() override;
    void showValues() override { updateControls(); }

    ZrConstantSet *constantSet() const { return boundSet; }
    QLabel *title() const { return titleLabel; }
    ZrConstantWidget *row(int index) const { return rows.at(size_t(index)); }
    ZrConstantRangeWidget *range() const { return rangeWidget; }

public slots:
    void changeConstant();
    void updateControls();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ZrConstantSet> boundSet;
    QLabel *titleLabel = nullptr;
    std::array<ZrConstantWidget *, 5> rows {};
    ZrConstantRangeWidget *rangeWidget = nullptr;
    bool paintGuard = false;
};
