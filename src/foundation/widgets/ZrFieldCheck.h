#pragma once

#include <QString>

#include <limits>
#include <optional>

class QLineEdit;
class QWidget;

/// The numbers a field allows: a range whose ends may be left out of it,
/// whole numbers only, infinite ends.
struct ZrFieldRange
{
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool lowIncluded = true;
    bool highIncluded = true;
    bool whole = false;
    /// "\u221e" and "-\u221e" read as the infinities (an end of a range).
    bool mayBeInfinite = false;
    /// What is allowed, in place of the text built from the range.
    QString allowed;

    /// Any finite number.
    static ZrFieldRange anyNumber();
    /// Numbers above low.
    static ZrFieldRange above(double low);
    /// Numbers from low to high, both included.
    static ZrFieldRange from(double low, double high);
    /// Whole numbers from low to high, both included.
    static ZrFieldRange wholeFrom(int low, int high);

    bool holds(double value) const;
    /// "a number above 0", "a whole number from 0 to 80" or `allowed`.
    QString description() const;
};

/// The check of a dialog's fields at OK. Each field is read with
/// readTypedNumber and checked against its range; the first refusal is
/// kept, and report() shows it through ZrInteraction, naming the field,
/// the text typed and what is allowed, and puts the focus on the field.
/// The dialog then stays open and changes nothing.
class ZrFieldCheck
{
public:
    /// The field's number when it reads and its range holds it; else none,
    /// and the refusal is kept when it is the first.
    std::optional<double> number(
        const QLineEdit *field, const QString &name, const ZrFieldRange &range);
    /// As number() for text not held by a line edit; focus takes the focus.
    std::optional<double> number(
        const QString &text, QWidget *focus, const QString &name, const ZrFieldRange &range);
    /// As number() with a whole-number range, as an int.
    std::optional<int> wholeNumber(const QLineEdit *field, const QString &name, int low, int high);
    /// An axis: Minimum and Maximum numbers (with mayBeInfinite none), the
    /// Maximum above the Minimum; each tick step (null: none) a number above
    /// 0 that gives at most mostTicks ticks between them. names: Minimum,
    /// Maximum, minor and major step, as the page shows them.
    void axis(const QLineEdit *min, const QLineEdit *max, const QLineEdit *minor,
        const QLineEdit *major, const QString (&names)[4], int mostTicks);
    /// Keeps a refusal of a rule across fields ("Maximum" must be above
    /// "Minimum"), when it is the first.
    void refuse(QWidget *focus, const QString &message);

    bool passed() const { return m_message.isEmpty(); }
    /// True when every field passed; else shows the first refusal as a
    /// warning titled as the dialog's window, focuses its field and answers
    /// false.
    bool report(QWidget *dialog);

    /// The refusal's text: `Side a: "abc" cannot be used; type a number above 0.`
    static QString refusal(const QString &name, const QString &typed, const QString &allowed);

private:
    QString m_message;
    QWidget *m_focus = nullptr;
};
