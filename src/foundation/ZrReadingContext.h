#pragma once

#include "ZrGlobals.h"

#include <QStringList>

/// The state the document readers read by, in force for one read: the
/// stream's format generation (`documentFormatVersion`,
/// `currentFormatReading`) and the program version in the file's header
/// (`gFileMajorVersion`, `gFileMinorVersion`); and, when the read is
/// refused, where it stopped and why. A context puts its state in force as
/// it is made and gives back the state before it when it ends, so nothing a
/// read sets outlives the read: a save's read-back, a gallery or an older
/// file leaves the window reading as it did. Contexts nest; the innermost
/// is `current()`.
class ZrReadingContext
{
public:
    /// The cause of a refused read, as the reader's checks name it.
    enum class Refusal {
        /// Nothing refused, or a reader that names no cause.
        None,
        /// The bytes are not of the form the reader takes.
        Damaged,
        /// A point past the reader's coordinate bound, or not a number.
        Coordinate,
        /// More items than the bytes left can hold.
        Count,
        /// A picture larger than the reader takes.
        Picture,
        /// A value of a style or option record outside its range.
        RecordValue,
        /// A pen or brush the reader does not take.
        PenOrBrush,
    };

    explicit ZrReadingContext(int format = zrCurrentFormat, int fileMajor = 0, int fileMinor = 0);
    ~ZrReadingContext();
    ZrReadingContext(const ZrReadingContext &) = delete;
    ZrReadingContext &operator=(const ZrReadingContext &) = delete;

    /// The format generation read from here on (current: zrCurrentFormat).
    void setFormat(int format);
    void setFileVersion(int major, int minor);

    /// The innermost context; null outside every read.
    static ZrReadingContext *current();
    /// Records why the current context's read is refused; the first cause
    /// is kept, as the stream keeps its first error. Nothing outside a read.
    static void refuse(Refusal cause);

    Refusal refusal() const { return m_refusal; }
    /// Tells the user something about the current context's read once it
    /// stands (a formula column cut to its table); the reader that shows it
    /// takes notes(). A text noted before is not noted again; nothing
    /// outside a read.
    static void note(const QString &text);
    const QStringList &notes() const { return m_notes; }
    /// Where the read is, counted from 0: the page and the page's figure
    /// being read; -1 before the first and outside pages.
    int page = -1;
    int figure = -1;

private:
    ZrReadingContext *m_outer;
    int m_format;
    bool m_current;
    int m_major;
    int m_minor;
    Refusal m_refusal = Refusal::None;
    QStringList m_notes;
};
