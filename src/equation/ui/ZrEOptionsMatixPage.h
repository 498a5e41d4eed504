#pragma once

#include "ZrEOptionsPageBase.h"

#include <memory>

namespace Ui {
struct ZrEOptionsMatixPage;
}

/// "Matrix" page: the gaps between matrix columns and rows (held in
/// hundredths of a millimetre, shown in millimetres) and the cell alignment.
class ZrEOptionsMatixPage : public ZrEOptionsPageBase
{
    Q_OBJECT

public:
    explicit ZrEOptionsMatixPage(ZrEOptions *options, QWidget *parent = nullptr);
    ~ZrEOptionsMatixPage() override;

public slots:
    void updateWidgets() override;
    void updateOptions() override;
    /// The gaps: millimetres from 0 to 10, what the settings keep.
    void checkFields(ZrFieldCheck &check) override;

private:
    std::unique_ptr<Ui::ZrEOptionsMatixPage> ui;
};
