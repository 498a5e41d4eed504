#pragma once

#include "ZrEOptionsPageBase.h"

#include <memory>

namespace Ui {
struct ZrEOptionsUnits;
}

/// "Units" page: the words recognised as units, one per line (the record
/// separates them by commas). Nothing is trimmed or validated.
class ZrEOptionsUnits : public ZrEOptionsPageBase
{
    Q_OBJECT

public:
    explicit ZrEOptionsUnits(ZrEOptions *options, QWidget *parent = nullptr);
    ~ZrEOptionsUnits() override;

public slots:
    void updateWidgets() override;
    void updateOptions() override;

private:
    std::unique_ptr<Ui::ZrEOptionsUnits> ui;
};
