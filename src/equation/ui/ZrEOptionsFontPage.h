#pragma once

#include "ZrEOptionsPageBase.h"

#include <memory>

namespace Ui {
struct ZrEOptionsFontPage;
}

/// "Fonts" page: current text font or a standard equation font and size,
/// and bold and italic by kind of equation text.
class ZrEOptionsFontPage : public ZrEOptionsPageBase
{
    Q_OBJECT

public:
    explicit ZrEOptionsFontPage(ZrEOptions *options, QWidget *parent = nullptr);
    ~ZrEOptionsFontPage() override;

public slots:
    void updateWidgets() override;
    void updateOptions() override;

private:
    std::unique_ptr<Ui::ZrEOptionsFontPage> ui;
    /// Set when the user picked a family in the combo since it was last
    /// filled. The combo shows a substitute for a family that is not
    /// installed, so only a picked family is written into the record.
    bool fontPicked = false;
};
